#pragma once

#include "wizard/CPersonalInfoPageBase.h"

// The closing page of the small sibling edition: one panel for a chronological
// and one for a functional résumé, each with a button that makes that résumé
// in one step from what the wizard stored and then closes the wizard.
class CPersonalInfoPage8ZQT : public CPersonalInfoPageBase {
public:
    CPersonalInfoPage8ZQT();

protected:
    void buildForm(QWidget* form) override;
    void save() override {}

private:
    void makeResume(int style);
};
