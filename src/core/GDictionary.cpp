/*
 * Works on arrays held in a QVariant: the elements are taken out as a list, that copy is tested or
 * edited, and a new value is returned, so the argument itself stays unchanged. All but IsString
 * run inside guarded, which is handed the value to give on failure; for the functions that edit or
 * sort, that is the array as it came in. SortVariant relies on isSorted, and variantRemove on
 * IsMember.
 */
#include "core/GDictionary.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GQuickSort.h"
#include "core/GVariant.h"
#include "core/GVariantOrder.h"

namespace {

// The order of SortVariant: Nulls first (the platform leaves them unordered,
// which could keep a sort from ending), then the Variant order.
int sortOrder(const QVariant& a, const QVariant& b)
{
    const bool nullA = GVariant::isNull(a);
    const bool nullB = GVariant::isNull(b);
    // Null against 5 gives 0 - 1 = -1, 5 against Null gives 1, and two Nulls give 0.
    if (nullA || nullB)
        return int(nullB) - int(nullA);
    const auto c = GVariantOrder::compare(a, b);
    // A result that is neither less nor greater counts as equal, so the sort gets a definite
    // answer for each pair.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString textOf(const QVariant& v)
{
    if (GVariant::isNull(v))
        raiseError(94, QStringLiteral("GDictionary"), QStringLiteral("Invalid use of Null"));
    if (GVariant::isObject(v) || GVariant::isArray(v) || GVariant::isError(v))
        raiseError(13, QStringLiteral("GDictionary"), QStringLiteral("Type mismatch"));
    // Booleans are spelled out because QVariant would write them as "true" and "false".
    if (GVariant::isBoolean(v))
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

} // namespace

namespace GDictionary {

bool IsString(const QVariant& v) { return GVariant::isText(v); }

QVariant FilterType(const QVariant& vArray, int eType)
{
    return guarded("GDictionary", "FilterType", QVariant(), [&] {
        QVariantList kept;
        for (const QVariant& v : GVariant::elements(vArray)) {
            if ((eType == 0 && GVariant::isText(v)) || (eType == 1 && GVariant::isWholeOrFloating(v)))
                kept.append(v);
        }
        return GVariant::array(kept);
    });
}

bool IsMember(const QVariant& vItem, const QVariant& vArray)
{
    return guarded("GDictionary", "IsMember", false, [&] {
        for (const QVariant& v : GVariant::elements(vArray))
            if (GVariantOrder::equals(v, vItem))
                return true;
        return false;
    });
}

QVariant SortVariant(const QVariant& vArray)
{
    return guarded("GDictionary", "SortVariant", vArray, [&] {
        if (GVariant::ubound(vArray) <= 0 || isSorted(vArray, false))
            return vArray;
        QVariantList items = GVariant::elements(vArray);
        GQuickSort::sort(items, sortOrder);
        return QVariant(items);
    });
}

bool isSorted(const QVariant& vArray, bool fDescending)
{
    return guarded("GDictionary", "isSorted", false, [&] {
        const QVariantList items = GVariant::elements(vArray);
        for (qsizetype i = 0; i + 1 < items.size(); ++i) {
            const auto c = GVariantOrder::compare(items[i], items[i + 1]);
            // Equal neighbours pass in both directions: 1, 1, 2 is ascending and 3, 3 is in order
            // either way.
            if (fDescending ? c < 0 : c > 0)
                return false;
        }
        return true;
    });
}

QVariant variantSubst(const QVariant& vOld, const QVariant& vNew, const QVariant& vArray)
{
    return guarded("GDictionary", "variantSubst", vArray, [&] {
        QVariantList items = GVariant::elements(vArray);
        for (QVariant& v : items) {
            if (GVariantOrder::equals(v, vOld)) {
                v = vNew;
                // Leaving at the first match keeps later equal elements: 1 replaced by 9 in 1, 2,
                // 1 gives 9, 2, 1.
                return QVariant(items);
            }
        }
        return vArray;
    });
}

QVariant variantCons(const QVariant& vItem, const QVariant& vArray)
{
    return guarded("GDictionary", "variantCons", vArray, [&] {
        QVariantList items = GVariant::elements(vArray);
        items.prepend(vItem);
        return QVariant(items);
    });
}

QVariant variantRemove(const QVariant& vArray, const QVariant& vItem)
{
    return guarded("GDictionary", "variantRemove", vArray, [&] {
        // Without a match the array comes back as the same value instead of being rebuilt.
        if (!IsMember(vItem, vArray))
            return vArray;
        QVariantList kept;
        for (const QVariant& v : GVariant::elements(vArray))
            if (!GVariantOrder::equals(v, vItem))
                kept.append(v);
        // The list may have become empty here, as in FilterType, hence GVariant::array. The
        // functions that wrap their list directly hold at least one element at that point.
        return GVariant::array(kept);
    });
}

QString listToString(const QVariant& vArray)
{
    return guarded("GDictionary", "listToString", QString(), [&] {
        const QVariantList items = GVariant::elements(vArray);
        QString text;
        // Elements 1, 2, 3 give "3 2 1 ", with the last blank kept. An element textOf refuses ends
        // the loop with an error, so the text built so far is dropped.
        for (qsizetype i = items.size() - 1; i >= 0; --i)
            text += textOf(items[i]) + QLatin1Char(' ');
        return text;
    });
}

} // namespace GDictionary
