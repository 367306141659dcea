/*
 * Collects unsaved text from the editor's tabs, lets the dispatch produce its two RTF documents
 * with that text in place, and shows them in a preview dialog. An answer of 6 from the dialog
 * passes control to the print command. When the constructor got no such command, Create supplies
 * it and must run before exe for printing to follow.
 */
#include "editor/CPrintPreviewer.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchPrinter.h"
#include "dispatch/INewDispatchController.h"
#include "editor/EditorTab.h"
#include "editor/GEditorHost.h"
#include "editor/IEditorPanel.h"
#include "printing/CPrintPreview.h"

#include <QTabWidget>
#include <QWidget>

std::pair<QString, QString> CPrintPreviewer::editorTexts()
{
    std::pair<QString, QString> texts;
    auto* panel = dynamic_cast<QWidget*>(GEditorHost::EditorPanel());
    if (!panel)
        return texts;
    // DocType 1 fills the second text and any other type the first; with two tabs of one kind, the
    // one visited last wins.
    for (const EditorTab* tab : panel->findChildren<EditorTab*>())
        (tab->DocType() == 1 ? texts.second : texts.first) = tab->editedText();
    return texts;
}

CPrintPreviewer::CPrintPreviewer(std::function<CDispatch*()> activeDispatch, std::shared_ptr<IAction> printer)
    : m_activeDispatch(std::move(activeDispatch)), m_printer(std::move(printer))
{
}

void CPrintPreviewer::Create(const QVariant& vArgs)
{
    guarded("CPrintPreviewer", "IAction_Create", [&] {
        if (!m_printer) {
            m_printer = std::make_shared<CDispatchPrinter>(m_activeDispatch, &CPrintPreviewer::editorTexts);
            m_printer->Create(vArgs);
        }
    });
}

void CPrintPreviewer::exe()
{
    guarded("CPrintPreviewer", "IAction_exe", [&] {
        // An empty std::function would throw when called, so it is tested first.
        CDispatch* dispatch = m_activeDispatch ? m_activeDispatch() : nullptr;
        if (!dispatch)
            return;
        const auto version = GVersion::Current();
        const bool coverTab = !version || version->ShowCoverLetterTab();
        IEditorPanel* panel = GEditorHost::EditorPanel();
        const EditorTab* front = panel ? panel->Editor() : nullptr;
        int answer = 7;
        {
            QString resume, cover;
            {
                // Both RTF texts are read while shown is alive; the inner block ends it before the
                // preview opens.
                const auto [editedResume, editedCover] = editorTexts();
                const CDispatch::EditedDocuments shown(dispatch, editedResume, editedCover);
                resume = dispatch->ResumeAsRTF();
                cover = dispatch->CoverAsRtf();
            }
            CPrintPreview preview(GNewDispatchWizard::mainWindow());
            preview.initGUI(resume, cover, coverTab);
            if (coverTab && front && front->DocType() == 1)
                preview.tabs()->setCurrentIndex(1);
            answer = preview.printPreview();
        }
        if (answer == 6 && m_printer)
            m_printer->exe();
    });
}
