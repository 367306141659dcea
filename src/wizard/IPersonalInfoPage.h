#pragma once

#include "core/GVariant.h"

// A page of the personal-information wizard as the controller saves it.
class IPersonalInfoPage : public virtual IObject {
public:
    // Writes the page's controls into the stored record (shelf 0), not committed.
    virtual void saveToShelf() = 0;
};
