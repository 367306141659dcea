#include "model/careerdata/CAddressDisplayerES.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

QString CAddressDisplayerES::format(const QString& sStreet, const QString& sCity,
                                    const QString& sState, const QString& sZipCode,
                                    const QString& sCountry)
{
    QString result;
    try {
        QString text = sStreet + QStringLiteral("\r\n") + sZipCode + QLatin1Char(' ') + sCity;
        if (!sState.isEmpty())
            text += QStringLiteral(" (") + sState + QLatin1Char(')');
        text += QStringLiteral("\r\n");
        if (!sCountry.isEmpty())
            text += sCountry;
        result = QXUTIL::TrimEx(text);
    } catch (...) {
        // This displayer's report goes without the debug files.
        ErrorGuard::reportCurrentException("CAddressDisplayerES", "IAddressDisplayer_format",
                                           ErrorGuard::DebugFiles::None);
    }
    return result;
}
