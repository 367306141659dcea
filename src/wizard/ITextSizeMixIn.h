#pragma once

#include "core/GVariant.h"

// The one parameter of the length checks: a number of characters.
class ITextSizeMixIn : public virtual IObject {
public:
    virtual void setTextSize(int value) = 0;
    virtual int TextSize() const = 0;
};
