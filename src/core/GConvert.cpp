/*
 * Turns a stored QVariant into a Boolean, a 32-bit number or text, choosing the path by its type.
 * Texts that hold numbers go through textToNumber, and a value that does not convert leaves
 * through raiseError.
 */
#include "core/GConvert.h"

#include "core/CException.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void typeMismatch(const char* source)
{
    raiseError(13, QString::fromLatin1(source), QStringLiteral("Type mismatch"));
}

bool textToNumber(const QString& text, double& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The C locale comes first; the system's own number format is asked only when that reading
    // fails.
    out = QLocale::c().toDouble(t, &ok);
    if (!ok)
        out = QLocale::system().toDouble(t, &ok);
    return ok && std::isfinite(out);
}

} // namespace

namespace GConvert {

bool toBoolean(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        const QString t = value.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        double n = 0;
        if (!textToNumber(t, n))
            typeMismatch("GConvert.toBoolean");
        return n != 0;
    }
    default:
        break;
    }
    if (!value.isValid())
        return false;
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok)
        typeMismatch("GConvert.toBoolean");
    return n != 0;
}

qint32 toLong(const QVariant& value)
{
    if (!value.isValid())
        return 0;
    double n = 0;
    if (value.typeId() == QMetaType::Bool) {
        // True becomes -1 here, where QVariant's own conversion would give 1.
        n = value.toBool() ? -1 : 0;
    } else if (value.typeId() == QMetaType::QString) {
        if (!textToNumber(value.toString(), n))
            typeMismatch("GConvert.toLong");
    } else {
        bool ok = false;
        n = value.toDouble(&ok);
        if (!ok)
            typeMismatch("GConvert.toLong");
    }
    // 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range test, so 2147483647.4 still
    // fits while 2147483647.5 becomes 2147483648 and raises 6.
    const double rounded = std::nearbyint(n); // the default rounding mode: half to even
    if (rounded < std::numeric_limits<qint32>::min() || rounded > std::numeric_limits<qint32>::max())
        raiseError(6, QStringLiteral("GConvert.toLong"), QStringLiteral("Overflow"));
    return static_cast<qint32>(rounded);
}

QString toText(const QVariant& value)
{
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

} // namespace GConvert
