#pragma once

#include <QVariant>

// The design's conversions of a stored value (text, number or Boolean) to a typed
// value, as registry readers and the settings loader use them. A value that does
// not convert raises error 13 (type mismatch); a number out of range raises 6.
namespace GConvert {

// Numbers are True when not 0; texts must read "True"/"False" (any case) or as a number.
bool toBoolean(const QVariant& value);
// Texts must read as a number; fractions round half to even.
qint32 toLong(const QVariant& value);
// Numbers as their decimal text, Booleans as "True"/"False", Empty as "".
QString toText(const QVariant& value);

} // namespace GConvert
