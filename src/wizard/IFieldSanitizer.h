#pragma once

#include "core/GVariant.h"

#include <QString>

// The repair of a stored field occurrence before its field is written.
class IFieldSanitizer : public virtual IObject {
public:
    // Shows the sanitizer one occurrence; True when it must be repaired.
    virtual bool isBroken(const QString& field) = 0;
    // The repaired form of the occurrence last shown to isBroken.
    virtual QString fixIt() = 0;
};
