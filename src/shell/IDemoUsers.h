#pragma once

#include "core/GVariant.h"

// The sample users of the developer tools, each under a key.
class IDemoUsers : public virtual IObject {
public:
    virtual void Add(const ObjectRef& user, qint32 key) = 0;
    virtual qint32 Count() = 0;
};
