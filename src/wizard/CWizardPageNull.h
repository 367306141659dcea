#pragma once

#include "wizard/IWizardPage.h"

// The page that stands for a missing one: it does nothing and refuses to be left.
class CWizardPageNull : public IWizardPage {
public:
    void beforePageShow(CWizard*, int) override {}
    void afterPageShow(CWizard*) override {}
    bool beforePageHide(CWizard*, int) override { return false; }
    void Create(const std::shared_ptr<IWizardController>&) override {}
    void updateController() override {}
    QString Title() const override { return {}; }
    QWidget* Form() override { return nullptr; }
};
