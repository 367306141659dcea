/*
 * Stands in wherever an observer is required, so a sender can notify without testing for null;
 * each handler returns at once and leaves its arguments untouched.
 */
#pragma once

#include "services/ICompanyDbObserver.h"

// The observer that hears everything and does nothing.
class CCompanyDbObserverNull : public ICompanyDbObserver {
public:
    void FinishedNewSearch(ICompanyDB&) override {}
    void RankingResults(ICompanyDB&) override {}
    void CompanyChanged(ICompanyDB&) override {}
    void HitChanged(ICompanyDB&, bool) override {}
    void beforeRunningWizard(const std::shared_ptr<IWizardController>&) override {}
    void beforeRedisplayingHelpWindow(const ObjectRef&) override {}
};
