#pragma once

#include "core/GVariant.h"

#include <memory>

class ICompanyDB;
class IWizardController;

// What a companies database tells its observers.
class ICompanyDbObserver : public virtual IObject {
public:
    // A new hit list is in place.
    virtual void FinishedNewSearch(ICompanyDB& rSender) = 0;
    // A search found postings and their ranking starts.
    virtual void RankingResults(ICompanyDB& rSender) = 0;
    virtual void CompanyChanged(ICompanyDB& rSender) = 0;
    // fSetCurrentHit: a caller chose the hit by record number (not a move or a new search).
    virtual void HitChanged(ICompanyDB& rSender, bool fSetCurrentHit) = 0;
    virtual void beforeRunningWizard(const std::shared_ptr<IWizardController>& WizardController) = 0;
    virtual void beforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow) = 0;
};
