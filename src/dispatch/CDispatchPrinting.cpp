// Printing a dispatch: the run over the targets, one printer job per document.
#include "dispatch/CDispatch.h"

#include "core/CDateEx.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "model/documents/GDocumentNames.h"
#include "dispatch/INewDispatchController.h"
#include "dispatch/IDispatchWordProcessor.h"
#include "printing/CAddressPrinter.h"
#include "printing/CLabels.h"
#include "printing/CPrintOutput.h"
#include "printing/CPrintProgress.h"
#include "printing/CPrinterDevice.h"
#include "printing/EPrintTarget.h"
#include "printing/GWatermark.h"
#include "printing/IWatermarkPrinter.h"
#include "services/CCompanies.h"
#include "services/GApp.h"
#include "services/GPlainBox.h"
#include "services/GPrinter.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {


void letEventsThrough() { QApplication::processEvents(); }

// "Currículo 2 de 3": the table's texts are trimmed, so the blanks are ours.
QString numbered(const QString& text, int number, int count)
{
    return text + QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ') + GString::rcString(8721)
        + QLatin1Char(' ') + QString::number(count);
}

// The caption of the n-th document of a copy, numbered across every copy of the
// command, so the second of three copies says "Currículo 2 de 3".
QString documentCaption(int captionId, int number, int perCopy, const CPrintOutput& output)
{
    return numbered(GString::rcString(captionId), (output.copy() - 1) * perCopy + number, output.copies() * perCopy);
}

// What a job holds, for its PDF file's name: "Carta de presentación", or
// "Carta de presentación 2 de 5" when a copy holds one per company.
QString jobContents(int nameId, int number, int perCopy)
{
    return perCopy > 1 ? numbered(GString::rcString(nameId), number, perCopy) : GString::rcString(nameId);
}

QString watermarkText()
{
    QString text = GString::rcString(8927);
    return text.replace(QStringLiteral("%1"),
                        QString::number(GApp::versionMajor()) + QLatin1Char('.') + QString::number(GApp::versionMinor()));
}

} // namespace

void CDispatch::m_rPrintingStatus_OnCancelPrint() { m_cancelPrinting = true; }

CPrintProgress* CDispatch::PrintProgress() const { return m_printProgress.data(); }

void CDispatch::initPrinting()
{
    guarded("CDispatch.cls", "initPrinting", [&] {
        m_printProgress = new CPrintProgress();
        connect(m_printProgress, &CPrintProgress::OnCancelPrint, this, [this] { m_rPrintingStatus_OnCancelPrint(); });
        m_cancelPrinting = false;
        m_printProgress->Create(GNewDispatchWizard::mainWindow());
    });
}

void CDispatch::PrintDispatch(const CSet& PrintTargets, const std::shared_ptr<CPrintOutput>& output)
{
    bool started = false;
    guarded("CDispatch.cls", "PrintDispatch", [&] {
        if (m_type == dtNone)
            return;
        m_printOutput = output ? output : CPrintOutput::defaultPrinter();
        // Told once: the command's later copies see the run stopped.
        if (!m_printOutput->isValid()) {
            m_cancelPrinting = true;
            GPrinter::reportPrinterError(QString());
            return;
        }
        // A letter for each target company: without companies there is nothing to print.
        if (m_type == dtDatabase && NumOfCompanies() <= 0) {
            m_cancelPrinting = true;
            GPlainBox::show(QStringLiteral("CDispatch.PrintDispatch"), GPlainBox::Icon::Information,
                            GString::rcString(8700), GString::rcString(48301));
            return;
        }
        m_printTaken = false;
        initPrinting();
        started = true;
        QList<int> targets;
        for (const QVariant& item : PrintTargets.AsCollection())
            targets << item.toInt();
        std::sort(targets.begin(), targets.end());
        for (const int target : targets) {
            // After a failure or the person's cancel nothing more is asked or printed.
            if (m_cancelPrinting)
                break;
            wordProcessor()->prepareForPrinting();
            switch (target) {
            case ptResumes:
                m_printProgress->StartPrintingNewTarget(GString::rcString(8724));
                letEventsThrough();
                printResumes();
                break;
            case ptCoverLetters:
                m_printProgress->StartPrintingNewTarget(GString::rcString(8725));
                letEventsThrough();
                printCoverLetters();
                break;
            case ptMailingLabels:
                // The copies are of the documents: a command's labels come once,
                // after its last copy.
                if (m_printOutput->copy() < m_printOutput->copies())
                    break;
                m_printProgress->StartPrintingNewTarget(GString::rcString(8726));
                letEventsThrough();
                printMailingLablesHelper(targets.size() == 1);
                break;
            default:
                break;
            }
            letEventsThrough();
        }
    });
    if (!started)
        return;
    // Every run that opened the window closes it, whatever failed on the way,
    // so the main window is never left disabled. Only a job that was taken (by
    // the printer's queue, or written to its file) makes the run a print.
    guarded("CDispatch.cls", "PrintDispatch", [&] {
        if (m_printTaken) {
            m_printDate = CDateEx().ISODateFormat();
            m_isDirty = true;
            keepHistory();
        }
        if (m_printProgress) {
            m_printProgress->FinishedPrinting();
            m_printProgress->deleteLater();
        }
        m_printProgress = nullptr;
        m_printOutput.reset();
        if (QWidget* main = GNewDispatchWizard::mainWindow())
            main->show();
        emit FinishedPrinting(this);
    });
}

void CDispatch::printResumes()
{
    // A failure is reported and ends the run: nothing more is asked or printed.
    if (!guarded("CDispatch.cls", "printResumes", false, [&] { printDocuments(ptResumes); return true; }))
        m_cancelPrinting = true;
}

void CDispatch::printCoverLetters()
{
    const qint32 current = CurrentMfn();
    if (!guarded("CDispatch.cls", "printCoverLetters", false, [&] { printDocuments(ptCoverLetters); return true; }))
        m_cancelPrinting = true;
    if (m_type == dtDatabase)
        setCurrentMfn(current);
}

void CDispatch::printDocuments(int target)
{
    const bool cover = target == ptCoverLetters;
    if (cover)
        wordProcessor()->loadText(CoverAsRtf(), kRtf);
    else
        wordProcessor()->loadText(ResumeAsRTF(), kRtf);
    const int copies = m_type == dtDatabase ? std::max(0, NumOfCompanies()) : 1;
    int pages = wordProcessor()->pageCount();
    if (cover && m_type == dtDatabase)
        MoveToFirstCompany();
    float progress = 0;
    for (int i = 1; i <= copies && !m_cancelPrinting; ++i) {
        progress += 100.0f / float(copies);
        const QString caption = documentCaption(cover ? 8728 : 8727, i, copies, *m_printOutput);
        if (m_printProgress)
            m_printProgress->StartPrintingNewDoc(caption, qint32(std::lround(progress)));
        // Each company's letter has its own length.
        if (cover && m_type == dtDatabase) {
            loadCompanyForPrinting();
            pages = wordProcessor()->pageCount();
        }
        const std::unique_ptr<CPrinterDevice> printer =
            m_printOutput->startJob(GDocumentNames::title(cover, personName()), wordProcessor()->pageSizeTwips(),
                                    jobContents(cover ? 8216 : 8215, i, copies));
        const auto watermark = GWatermark::makePrinter(printer.get(), watermarkText());
        for (int page = 1; page <= pages && !m_cancelPrinting; ++page) {
            printer->print(QString(), true);
            wordProcessor()->printPage(printer->painter(), page);
            watermark->PrintWatermark();
            printer->newPage();
            letEventsThrough();
        }
        finishJob(*printer, cover ? 48420 : 48419);
        letEventsThrough();
        if (cover && m_type == dtDatabase)
            MoveToNextCompany();
    }
}

bool CDispatch::finishJob(CPrinterDevice& printer, int documentId)
{
    const bool cancelled = m_cancelPrinting;
    if (cancelled)
        printer.killDoc();
    else
        printer.endDoc();
    if (!printer.failed()) {
        if (!cancelled && printer.pageCount() > 0)
            m_printTaken = true;
        return false;
    }
    // A job that could not start (no printer, a PDF file that cannot be
    // written) or that was sent and not printed is told, and the rest of the
    // run stops: nothing more is asked or printed.
    m_cancelPrinting = true;
    QString document = GString::rcString(documentId);
    // The labels come once, whatever the number of copies.
    const bool labels = documentId == 48222;
    if (m_printOutput->copies() > 1 && !labels)
        document += QLatin1Char(' ') + GString::rcString(48200).arg(m_printOutput->copy());
    if (m_printOutput->isPdf()) {
        const QString file = m_printOutput->files().value(m_printOutput->jobCount() - 1);
        GPrinter::reportFileError(file.isEmpty() ? m_printOutput->pdfPath() : file);
    } else if (const auto& job = printer.job()) {
        GPrinter::reportJobNotPrinted(document, labels, m_printOutput->printerName(), *job);
    } else if (!printer.failureReason().isEmpty()) {
        GPrinter::reportJobNotBegun(document, labels, printer.failureReason());
    } else {
        GPrinter::reportPrinterError(m_printOutput->printerName());
    }
    return true;
}

void CDispatch::printMailingLablesHelper(bool fLabelsOnly)
{
    guarded("CDispatch.cls", "printMailingLablesHelper", [&] {
        // Files need no sheets changed in a printer, only printing later on them.
        const int question = m_printOutput->isPdf() ? 48201 : fLabelsOnly ? 8718 : 8719;
        if (GPlainBox::askOkCancel(QStringLiteral("CDispatch.printMailingLablesHelper"), GPlainBox::Icon::Information,
                                   GString::rcString(8700), GString::rcString(question))
            != 1)
            return;
        // The dispatch's own sheet; the catalogue's current one when the stored id names none.
        std::shared_ptr<CLabel> sheet = m_labels ? m_labels->Item(m_labelId) : nullptr;
        if (!sheet && m_labels)
            sheet = m_labels->Current();
        if (!sheet) {
            GPlainBox::show(QStringLiteral("CDispatch.printMailingLablesHelper"), GPlainBox::Icon::Information,
                            GString::rcString(8700), GString::rcString(8561));
            return;
        }
        m_addressList = makeAddressList();
        const int count = m_type == dtDatabase ? std::max(0, NumOfCompanies()) : 1;
        const QSizeF paper = sheet->PaperType() == CLabel::A4 ? QSizeF(11906, 16838) : QSizeF(12240, 15840);
        const std::unique_ptr<CPrinterDevice> printer =
            m_printOutput->startJob(m_name + QStringLiteral(" - ") + GString::rcString(8726), paper,
                                    GString::rcString(8217));
        CAddressPrinter labels;
        labels.Create(printer.get(), sheet, m_addressList, QStringLiteral("Arial"));
        float progress = 0;
        for (int n = 1; !m_cancelPrinting && labels.More(); ++n) {
            if (m_printProgress)
                m_printProgress->StartPrintingNewDoc(numbered(GString::rcString(8729), n, count),
                                                     qint32(std::lround(progress)));
            labels.printIt();
            labels.NextOne();
            letEventsThrough();
            progress += 100.0f / float(std::max(1, count));
        }
        if (!finishJob(*printer, 48222) && labels.NoPosition()) {
            GPlainBox::show(QStringLiteral("CDispatch.printMailingLablesHelper"), GPlainBox::Icon::Information,
                            GString::rcString(8700), GString::rcString(8560));
        }
    });
}
