#pragma once

#include "model/careerdata/EGender.h"
#include "core/GVariant.h"

#include <QString>

// Per-edition strategy that tells a name's gender from its form of address.
class INameTitle : public virtual IObject {
public:
    virtual EGender getGender(const QString& aTitle) = 0;
};
