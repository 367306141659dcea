#pragma once

#include <QString>
#include <QVariant>

// Membership, filtering by kind, sorting and editing of Variant arrays (counted
// from 0; Empty when without elements). Equality and order are those of
// GVariantOrder.
namespace GDictionary {

bool IsString(const QVariant& v);
// eType 0: the texts; 1: the 16/32-bit whole and single/double floating
// numbers. Empty when nothing matches or for any other eType.
QVariant FilterType(const QVariant& vArray, int eType);
bool IsMember(const QVariant& vItem, const QVariant& vArray);
// Ascending; an array already in order (or of one element) comes back as it is.
// Nulls come first.
QVariant SortVariant(const QVariant& vArray);
// No element greater (ascending) or less (descending) than the next; a
// comparison with Null counts as in order.
bool isSorted(const QVariant& vArray, bool fDescending);
// The first element equal to vOld replaced by vNew.
QVariant variantSubst(const QVariant& vOld, const QVariant& vNew, const QVariant& vArray);
// vItem followed by the elements of vArray.
QVariant variantCons(const QVariant& vItem, const QVariant& vArray);
// Without every element equal to vItem, when it is a member; else unchanged.
QVariant variantRemove(const QVariant& vArray, const QVariant& vItem);
// Each element's text and a blank, the last element first.
QString listToString(const QVariant& vArray);

} // namespace GDictionary
