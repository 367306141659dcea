#pragma once

#include "core/GVariant.h"

#include <QString>

// The parameter of the checks for forbidden text: the text and how to compare
// (0 with letter case, 1 without).
class ISubstrMixin : public virtual IObject {
public:
    virtual QString ForbiddenSubString() const = 0;
    virtual void setForbiddenSubString(const QString& value) = 0;
    virtual int Comparison() const = 0;
    virtual void setComparison(int value) = 0;
};
