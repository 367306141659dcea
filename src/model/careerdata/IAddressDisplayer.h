#pragma once

#include "core/GVariant.h"

#include <QString>

// Per-edition layout of a postal address as the multi-line text the user sees
// and edits; the matching address rules read that text back.
class IAddressDisplayer : public virtual IObject {
public:
    // Lines separated by CR LF.
    virtual QString format(const QString& sStreet, const QString& sCity, const QString& sState,
                           const QString& sZipCode, const QString& sCountry) = 0;
};
