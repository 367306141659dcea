#pragma once

#include "wizard/CPersonalInfoPageBase.h"

// The introduction page: the help page that explains the wizard, shown first
// while the career log is empty. It writes nothing.
class CPersonalInfoPage0 : public CPersonalInfoPageBase {
public:
    CPersonalInfoPage0();

protected:
    void buildForm(QWidget* form) override;
    void save() override {}
};
