#pragma once

#include "core/GVariant.h"

#include <QString>

// An object that saves itself to a file of the serializer's format.
class ISerialize : public virtual IObject {
public:
    // True when the object was written to that file.
    virtual bool serialize(const QString& sFilePath) = 0;
};
