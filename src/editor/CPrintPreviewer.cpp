#include "editor/CPrintPreviewer.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchPrinter.h"
#include "dispatch/INewDispatchController.h"
#include "printing/CPrintPreview.h"

CPrintPreviewer::CPrintPreviewer(std::function<CDispatch*()> activeDispatch, std::shared_ptr<IAction> printer)
    : m_activeDispatch(std::move(activeDispatch)), m_printer(std::move(printer))
{
}

void CPrintPreviewer::Create(const QVariant& vArgs)
{
    guarded("CPrintPreviewer", "IAction_Create", [&] {
        if (!m_printer) {
            m_printer = std::make_shared<CDispatchPrinter>(m_activeDispatch);
            m_printer->Create(vArgs);
        }
    });
}

void CPrintPreviewer::exe()
{
    guarded("CPrintPreviewer", "IAction_exe", [&] {
        CDispatch* dispatch = m_activeDispatch ? m_activeDispatch() : nullptr;
        if (!dispatch)
            return;
        const auto version = GVersion::Current();
        int answer = 7;
        {
            CPrintPreview preview(GNewDispatchWizard::mainWindow());
            preview.initGUI(dispatch->ResumeAsRTF(), dispatch->CoverAsRtf(),
                            !version || version->ShowCoverLetterTab());
            answer = preview.printPreview();
        }
        if (answer == 6 && m_printer)
            m_printer->exe();
    });
}
