#include "shell/CDemoUser.h"

#include "core/CValuePresenters.h"
#include "core/ErrorGuard.h"

CDemoUser::CDemoUser() = default;

CDemoUser::~CDemoUser() = default;

void CDemoUser::Create(const QString& sPathToMst, const QString& sReport, const QString& sName)
{
    guarded("CDemoUser", "Create", [&] {
        m_pathToMst = sPathToMst;
        m_report = sReport;
        m_name = sName;
        m_presenters = std::make_unique<CValuePresenters>();
        m_presenters->tellEach([&](IValuePresenter& p) { p.Changed(*this); });
    });
}

void CDemoUser::subscribeMe(const std::shared_ptr<IValuePresenter>& Observer)
{
    guarded("CDemoUser", "IValueModel_subscribeMe", [&] {
        if (!m_presenters)
            m_presenters = std::make_unique<CValuePresenters>();
        m_presenters->Add(Observer);
    });
}
