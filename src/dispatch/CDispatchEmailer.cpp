#include "dispatch/CDispatchEmailer.h"

#include "model/careerdata/CName.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"

CDispatchEmailer::CDispatchEmailer(std::function<CDispatch*()> activeDispatch, std::function<void()> saveDocuments)
    : m_activeDispatch(std::move(activeDispatch)), m_saveDocuments(std::move(saveDocuments))
{
}

void CDispatchEmailer::Create(const QVariant&) {}

void CDispatchEmailer::exe()
{
    guarded("CDispatchEmailer", "sendEmail", [&] {
        if (m_saveDocuments)
            m_saveDocuments();
        CDispatch* dispatch = m_activeDispatch ? m_activeDispatch() : nullptr;
        if (!dispatch)
            return;
        const auto careerLog = dispatch->CareerLog();
        QString from;
        QString fullName;
        if (careerLog) {
            from = careerLog->Email();
            const CName name = careerLog->Name();
            fullName = name.FirstName() + QLatin1Char(' ') + name.LastName();
        }
        dispatch->sendByEmail(from, GString::rcString(7060),
                              GString::rcString(7055).replace(QLatin1String("%1"), fullName.trimmed()));
    });
}
