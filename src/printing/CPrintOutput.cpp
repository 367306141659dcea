#include "printing/CPrintOutput.h"

#include "printing/CPrinterDevice.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

std::shared_ptr<CPrintOutput> CPrintOutput::defaultPrinter()
{
    return printer(QPrinterInfo::defaultPrinterName());
}

std::shared_ptr<CPrintOutput> CPrintOutput::printer(const QString& name)
{
    auto out = std::make_shared<CPrintOutput>();
    out->m_printerName = name.trimmed();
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
    return !m_printerName.isEmpty() && QPrinterInfo::printerInfo(m_printerName).printerName() == m_printerName;
}

QString CPrintOutput::jobFile() const
{
    if (m_jobs == 0)
        return m_pdfPath;
    const QFileInfo info(m_pdfPath);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("pdf") : info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (") + QString::number(m_jobs + 1)
                               + QStringLiteral(").") + suffix);
}

std::unique_ptr<CPrinterDevice> CPrintOutput::startJob(const QString& documentName, const QSizeF& paperTwips)
{
    std::unique_ptr<QPrinter> printer;
    QString file;
    if (isPdf()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        file = jobFile();
        printer->setOutputFileName(file);
        m_files << file;
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(m_printerName), QPrinter::HighResolution);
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
    return std::make_unique<CPrinterDevice>(std::move(printer), file);
}
