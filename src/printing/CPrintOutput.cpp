#include "printing/CPrintOutput.h"

#include "core/GString.h"
#include "printing/CPrinterDevice.h"
#include "services/GPrintSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>

namespace {

// A name no person gives, and no ".pdf" ending: the printer's own engine then
// draws into the file with the printer's paper and margins instead of sending.
QString spoolFile()
{
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("brandelmosquin-job-XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

} // namespace

std::shared_ptr<CPrintOutput> CPrintOutput::defaultPrinter()
{
    return printer(GPrintSystem::current().defaultPrinterName());
}

std::shared_ptr<CPrintOutput> CPrintOutput::printer(const QString& name, bool listed)
{
    auto out = std::make_shared<CPrintOutput>();
    out->m_printerName = name.trimmed();
    out->m_listed = !out->m_printerName.isEmpty()
        && (listed || GPrintSystem::current().printerNames().contains(out->m_printerName));
    return out;
}

std::shared_ptr<CPrintOutput> CPrintOutput::pdfFile(const QString& path)
{
    auto out = std::make_shared<CPrintOutput>();
    out->m_pdfPath = path.trimmed();
    return out;
}

bool CPrintOutput::isValid() const
{
    if (isPdf())
        return true;
    return m_listed;
}

void CPrintOutput::setCopy(int copy, int copies)
{
    m_copies = std::max(1, copies);
    m_copy = std::clamp(copy, 1, m_copies);
}

QString CPrintOutput::claimJobFile(const QString& contents) const
{
    const QFileInfo chosen(m_pdfPath);
    QString stem = chosen.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0 ? chosen.completeBaseName()
                                                                                             : chosen.fileName();
    if (!contents.isEmpty())
        stem += QStringLiteral(" - ") + contents;
    const QDir folder = chosen.dir();
    // The file is made here, empty, so that no other job or program takes the
    // name between the check and the writing; a name already on disk goes on to
    // the next copy number.
    for (int copy = 1; copy < 10000; ++copy) {
        const QString name = copy > 1 ? stem + QLatin1Char(' ') + GString::rcString(48200).arg(copy) : stem;
        const QString path = folder.filePath(name + QStringLiteral(".pdf"));
        if (m_files.contains(path) || QFileInfo::exists(path))
            continue;
        QFile claim(path);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !QFileInfo::exists(path))
            return path;
    }
    return {};
}

std::unique_ptr<CPrinterDevice> CPrintOutput::startJob(const QString& documentName, const QSizeF& paperTwips,
                                                      const QString& contents)
{
    std::unique_ptr<QPrinter> printer;
    QString file;
    if (isPdf()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        file = claimJobFile(contents);
        printer->setOutputFileName(file);
        m_files << file;
    } else {
        // The job is drawn into a file of the program's own and sent from there
        // when it ends, so that the job's id and state can be read.
        printer = GPrintSystem::current().newPrinter(m_printerName);
        file = spoolFile();
        printer->setOutputFileName(file);
    }
    printer->setCreator(QStringLiteral("Brandelmosquin"));
    printer->setDocName(documentName);
    if (paperTwips.width() > 0 && paperTwips.height() > 0) {
        const QPageSize size(QSizeF(paperTwips.width() / 20.0, paperTwips.height() / 20.0), QPageSize::Point,
                             QString(), QPageSize::FuzzyMatch);
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setPageSize(size);
    }
    ++m_jobs;
    return std::make_unique<CPrinterDevice>(std::move(printer), file, isPdf() ? QString() : m_printerName);
}
