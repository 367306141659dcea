/*
 * Sorts each Variant into a kind, then picks a text or a number comparison from the pair of kinds.
 * equals settles Nulls and objects itself and leaves the remaining pairs to compare, which raises
 * for a kind it cannot order.
 */
#include "core/GVariantOrder.h"

#include "core/CException.h"
#include "core/GVariant.h"

#include <QDateTime>

namespace {

enum class Kind { Empty, Number, Text, Other };

// Day numbers counted from 30 December 1899, as the platform keeps dates.
double dayNumber(const QVariant& v)
{
    static const QDateTime origin(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime when = v.metaType().id() == QMetaType::QDate
        ? v.toDate().startOfDay()
        : v.toDateTime();
    // The time of day becomes the fraction: 36 hours after the origin give 129600000 / 86400000 =
    // 1.5.
    return static_cast<double>(origin.msecsTo(when)) / 86400000.0;
}

Kind kindOf(const QVariant& v)
{
    if (GVariant::isEmpty(v))
        return Kind::Empty;
    if (GVariant::isText(v))
        return Kind::Text;
    if (GVariant::isNumber(v) || GVariant::isBoolean(v) || GVariant::isDate(v))
        return Kind::Number;
    return Kind::Other;
}

double numberOf(const QVariant& v)
{
    if (GVariant::isEmpty(v))
        return 0.0;
    if (GVariant::isBoolean(v))
        return v.toBool() ? -1.0 : 0.0;
    if (GVariant::isDate(v))
        return dayNumber(v);
    return v.toDouble();
}

[[noreturn]] void typeMismatch()
{
    raiseError(13, QStringLiteral("GVariantOrder"), QStringLiteral("Type mismatch"));
}

} // namespace

namespace GVariantOrder {

std::partial_ordering compare(const QVariant& a, const QVariant& b)
{
    if (GVariant::isNull(a) || GVariant::isNull(b))
        return std::partial_ordering::unordered;
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka == Kind::Other || kb == Kind::Other)
        typeMismatch();
    // Only Empty, Number and Text get this far. Empty passes both Number tests below, so beside a
    // text it is compared as "", while the number 5 comes before the text "3" without any
    // conversion.
    if (ka == Kind::Text || kb == Kind::Text) {
        if (ka == Kind::Number)
            return std::partial_ordering::less;
        if (kb == Kind::Number)
            return std::partial_ordering::greater;
        const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
        return c <=> 0;
    }
    return numberOf(a) <=> numberOf(b);
}

bool equals(const QVariant& a, const QVariant& b)
{
    if (GVariant::isNull(a) || GVariant::isNull(b))
        return false;
    const bool oa = GVariant::isObject(a);
    const bool ob = GVariant::isObject(b);
    // Objects must be settled here, because compare raises for them.
    if (oa || ob)
        return oa && ob && GVariant::identity(a) == GVariant::identity(b);
    return compare(a, b) == 0;
}

} // namespace GVariantOrder
