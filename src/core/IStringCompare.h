#pragma once

#include "core/GVariant.h"

#include <QString>

// An ordering of texts: negative when String1 comes first, 0 when equal,
// positive when String1 comes after.
class IStringCompare : public virtual IObject {
public:
    virtual int comp(const QString& String1, const QString& String2) = 0;
};
