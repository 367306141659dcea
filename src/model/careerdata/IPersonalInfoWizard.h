#pragma once

#include "model/careerdata/IWizardController.h"
#include "core/CEvent.h"

#include <QVariantList>

class CPersonalInfo;

// The personal-information wizard as the career log starts it and hears back
// from it; the wizard layer provides it through GPersonalInfoProviders.
class IPersonalInfoWizard : public IWizardController {
public:
    // careerLog: the personal information to edit (it outlives the wizard);
    // rPages: the page list, CPair objects of key and page.
    virtual void Create(CPersonalInfo* careerLog, const QVariantList& rPages) = 0;
    // The job-search situation the pages are to be set up for instead of the
    // stored one (-1: none). The stored flags are never touched for it.
    virtual void setJobSearchSituationOverride(int situation) = 0;
    virtual int JobSearchSituationOverride() const = 0;

    // True when the wizard closed after saving the career log.
    CEvent<bool> PersonalInfoChanged;
    // The help window, when the user asks for help.
    CEvent<const ObjectRef&> beforeRedisplayingHelpWindow;

    // Raise the events through these: a listener may drop its last reference
    // to the wizard while it hears the event.
    virtual void raisePersonalInfoChanged(bool fSaved) = 0;
    virtual void raiseBeforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow) = 0;
};
