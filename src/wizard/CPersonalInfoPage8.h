#pragma once

#include "wizard/CPersonalInfoPageBase.h"

// The closing page: the wizard has what it needs, and the wizard's own finish
// button ends it. It edits no career-log field.
class CPersonalInfoPage8 : public CPersonalInfoPageBase {
public:
    CPersonalInfoPage8();

protected:
    void buildForm(QWidget* form) override;
    void save() override {}
};
