#include "dispatch/CDispatchPrinter.h"

#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/INewDispatchController.h"
#include "printing/CPrintInfo.h"
#include "printing/CPrintOutput.h"
#include "services/GUtil.h"

CDispatchPrinter::CDispatchPrinter(std::function<CDispatch*()> activeDispatch)
    : m_activeDispatch(std::move(activeDispatch))
{
}

void CDispatchPrinter::Create(const QVariant&) {}

void CDispatchPrinter::exe()
{
    guarded("CDispatchPrinter", "PrintDispatch", [&] {
        CDispatch* dispatch = m_activeDispatch ? m_activeDispatch() : nullptr;
        if (!dispatch)
            return;
        QWidget* main = GNewDispatchWizard::mainWindow();
        CPrintInfo dialog(dispatch->DispatchType(), dispatch->Name(), main);
        if (main)
            GUtil::toUpperLeftCorner(&dialog, main, false);
        if (!dialog.getPrintingInfo())
            return;
        const qint32 copies = dialog.Copies();
        const auto output = dialog.Output();
        for (qint32 copy = 1; copy <= copies; ++copy) {
            if (output)
                output->setCopy(copy, copies);
            dispatch->PrintDispatch(*dialog.Targets(), output);
            // The user's cancel stops the whole command, not only the copy under way.
            if (dispatch->PrintingCancelled())
                break;
        }
    });
}
