#include "model/careerdata/CAddressDisplayerUS.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

QString CAddressDisplayerUS::format(const QString& sStreet, const QString& sCity,
                                    const QString& sState, const QString& sZipCode,
                                    const QString& sCountry)
{
    return guarded("CAddressDisplayerUS", "IAddressDisplayer_format", QString(), [&] {
        QString text = sStreet + QStringLiteral("\r\n");
        if (!sCity.isEmpty() && !sState.isEmpty())
            text += sCity + QStringLiteral(", ") + sState + QLatin1Char(' ');
        else
            text += sCity + sState + QLatin1Char(' ');
        text += sZipCode + QStringLiteral(" \r\n") + sCountry;
        return QXUTIL::TrimEx(text);
    });
}
