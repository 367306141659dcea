#pragma once

#include "wizard/CPersonalInfoPageBase.h"

// Stands in the wizard for a page that is not built yet: it shows its title
// and a short note, and writes nothing.
class CPersonalInfoPagePending : public CPersonalInfoPageBase {
public:
    explicit CPersonalInfoPagePending(const QString& className);

protected:
    void buildForm(QWidget* form) override;
    void save() override {}
};
