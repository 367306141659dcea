#pragma once

#include "model/careerdata/IAddressDisplayer.h"

// Shows no address at all.
class CAddressDisplayerNull : public IAddressDisplayer {
public:
    QString format(const QString& sStreet, const QString& sCity, const QString& sState,
                   const QString& sZipCode, const QString& sCountry) override;
};
