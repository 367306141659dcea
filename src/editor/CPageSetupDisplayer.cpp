#include "editor/CPageSetupDisplayer.h"

#include "core/ErrorGuard.h"
#include "dispatch/INewDispatchController.h"
#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"
#include "printing/GPaperSize.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"
#include "services/GApp.h"
#include "services/GOwnerWindow.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// Twips are twentieths of a point.
bool askSystemDialog(CPageSetupDisplayer::Page& page, QWidget* owner)
{
    // The print system's printer, so that tests with printers of their own never
    // reach the machine's.
    std::unique_ptr<QPrinter> printer = GApp::HasPrinter() ? GApp::DefaultPrinter() : nullptr;
    // Without a printer the jobs go to a PDF file, laid out on the page chosen here.
    if (!printer) {
        printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    const QPageSize size(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(),
                         QPageSize::FuzzyMatch);
    printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait,
                                      QMarginsF(page.left / 20.0, page.top / 20.0, page.right / 20.0,
                                                page.bottom / 20.0),
                                      QPageLayout::Point));
    QPageSetupDialog dialog(printer.get(), owner);
    if (GOwnerWindow::exec(dialog) != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    page.width = qRound(full.width() * 20);
    page.height = qRound(full.height() * 20);
    page.left = qRound(margins.left() * 20);
    page.right = qRound(margins.right() * 20);
    page.top = qRound(margins.top() * 20);
    page.bottom = qRound(margins.bottom() * 20);
    return true;
}

} // namespace

CPageSetupDisplayer::CPageSetupDisplayer(Ask ask) : m_ask(ask ? std::move(ask) : Ask(askSystemDialog)) {}

void CPageSetupDisplayer::Create(const QVariant&) {}

void CPageSetupDisplayer::apply(const Page& page, TxTextControl* resume, TxTextControl* coverLetter)
{
    for (TxTextControl* control : {resume, coverLetter}) {
        if (!control)
            continue;
        GTxText::txSetMargins(control, 0, 0, 0, 0);
        GTxText::txSetMargins(control, page.top, page.bottom, page.left, page.right);
    }
    for (TxTextControl* control : {resume, coverLetter})
        if (control)
            GTxText::txSetPaperSize(control, page.height, page.width);
}

void CPageSetupDisplayer::exe()
{
    guarded("CPageSetupDisplayer", "IAction_exe", [&] {
        if (!m_resume || !m_coverLetter) {
            IEditorPanel* panel = GEditorHost::EditorPanel();
            if (!panel)
                return;
            m_resume = panel->TxTextOf(0);
            m_coverLetter = panel->TxTextOf(1);
        }
        if (!m_resume)
            return;
        const Page before = m_resume->page();
        Page page = before;
        if (!m_ask(page, GNewDispatchWizard::mainWindow()))
            return;
        // Confirmed as it was (the dialog's points may round the paper by a fraction):
        // the documents stay untouched, with nothing to save.
        const qint32 paper = GPaperSize::codeOfPage(page.width, page.height);
        const bool samePaper = paper ? paper == GPaperSize::codeOfPage(before.width, before.height)
                                     : page.width == before.width && page.height == before.height;
        if (samePaper && page.left == before.left && page.right == before.right && page.top == before.top
            && page.bottom == before.bottom)
            return;
        apply(page, m_resume, m_coverLetter);
        // The paper chosen here is the paper of the preview, the print jobs and
        // the next run as well.
        if (paper)
            GPaperSize::choose(paper);
    });
}
