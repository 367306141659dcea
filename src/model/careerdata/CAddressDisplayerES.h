#pragma once

#include "model/careerdata/IAddressDisplayer.h"

// "street", "ZIP City (State)", "country".
class CAddressDisplayerES : public IAddressDisplayer {
public:
    QString format(const QString& sStreet, const QString& sCity, const QString& sState,
                   const QString& sZipCode, const QString& sCountry) override;
};
