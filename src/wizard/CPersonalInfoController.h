#pragma once

#include "core/CEvent.h"
#include "wizard/IWizardController.h"

#include <QVariantList>
#include <memory>

class CPersonalInfo;

// The controller of the personal-information wizard, as the career log starts
// it and hears back from it. The wizard's window and pages are not built here:
// until they are, starting the wizard shows nothing.
class CPersonalInfoController : public IWizardController,
                                public std::enable_shared_from_this<CPersonalInfoController> {
public:
    CPersonalInfoController();
    ~CPersonalInfoController() override;

    // careerLog: the personal information to edit (it outlives the controller);
    // rPages: the page list, CPair objects of key and page.
    void Create(CPersonalInfo* careerLog, const QVariantList& rPages);
    void startWizard() override;

    CPersonalInfo* careerLog() const { return m_careerLog; }
    const QVariantList& Pages() const { return m_pages; }

    // True when the wizard closed after saving the career log.
    CEvent<bool> PersonalInfoChanged;
    // The help window, when the user asks for help.
    CEvent<const ObjectRef&> beforeRedisplayingHelpWindow;

    // Raise the events through these: a listener may drop its last reference
    // to the controller while it hears the event.
    void raisePersonalInfoChanged(bool fSaved);
    void raiseBeforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow);

private:
    CPersonalInfo* m_careerLog = nullptr;
    QVariantList m_pages;
};
