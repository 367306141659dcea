#pragma once

#include "core/GVariant.h"

// The controller of a step wizard, as its starter sees it.
class IWizardController : public virtual IObject {
public:
    // Starts the wizard at its first page.
    virtual void startWizard() = 0;
};
