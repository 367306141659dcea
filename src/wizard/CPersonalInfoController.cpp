#include "wizard/CPersonalInfoController.h"

#include "core/ErrorGuard.h"

CPersonalInfoController::CPersonalInfoController() = default;
CPersonalInfoController::~CPersonalInfoController() = default;

void CPersonalInfoController::Create(CPersonalInfo* careerLog, const QVariantList& rPages)
{
    guarded("CPersonalInfoController", "Create", [&] {
        m_careerLog = careerLog;
        m_pages = rPages;
    });
}

void CPersonalInfoController::startWizard() {}

void CPersonalInfoController::raisePersonalInfoChanged(bool fSaved)
{
    const auto keepAlive = shared_from_this();
    PersonalInfoChanged.raise(fSaved);
}

void CPersonalInfoController::raiseBeforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow)
{
    const auto keepAlive = shared_from_this();
    beforeRedisplayingHelpWindow.raise(aHelpWindow);
}
