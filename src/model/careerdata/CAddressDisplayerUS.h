#pragma once

#include "model/careerdata/IAddressDisplayer.h"

// "street", "City, State ZIP ", "country".
class CAddressDisplayerUS : public IAddressDisplayer {
public:
    QString format(const QString& sStreet, const QString& sCity, const QString& sState,
                   const QString& sZipCode, const QString& sCountry) override;
};
