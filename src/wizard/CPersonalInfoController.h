#pragma once

#include "careerdata/IPersonalInfoWizard.h"

#include <QVariantList>
#include <memory>

class CPersonalInfo;

// The controller of the personal-information wizard, as the career log starts
// it and hears back from it. The wizard's window and pages are not built here:
// until they are, starting the wizard shows nothing.
class CPersonalInfoController : public IPersonalInfoWizard,
                                public std::enable_shared_from_this<CPersonalInfoController> {
public:
    CPersonalInfoController();
    ~CPersonalInfoController() override;

    // careerLog: the personal information to edit (it outlives the controller);
    // rPages: the page list, CPair objects of key and page.
    void Create(CPersonalInfo* careerLog, const QVariantList& rPages) override;
    void startWizard() override;

    CPersonalInfo* careerLog() const { return m_careerLog; }
    const QVariantList& Pages() const { return m_pages; }

    void raisePersonalInfoChanged(bool fSaved) override;
    void raiseBeforeRedisplayingHelpWindow(const ObjectRef& aHelpWindow) override;

private:
    CPersonalInfo* m_careerLog = nullptr;
    QVariantList m_pages;
};
