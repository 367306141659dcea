#pragma once

#include "core/GVariant.h"

#include <QString>

// An object that loads itself from a file of the serializer's format.
class IDeserialize : public virtual IObject {
public:
    // True when the object was read from that file.
    virtual bool deserialize(const QString& sFilePath) = 0;
};
