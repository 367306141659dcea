#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// The values the cell markup gives its keys: colours, borders, alignments and
// numbers, read the same way by the checks and by the RTF walk.
namespace RtfMarkupValues {

// The markup's colours are the first 37 of the table, plus "none".
constexpr qint32 kMarkupColours = 37;

bool isColourName(const QString& name);
const QHash<QString, qint32>& borderNames();
const QHash<QString, qint32>& alignmentNames();
QString valueText(const QVariant& v);
qint32 colourOf(const QVariant& v);
qint32 borderOf(const QVariant& v);
qint32 alignmentOf(const QVariant& v);
// A value as a whole number, halves to even; a text raises "Type mismatch".
qint32 wholeNumber(const QVariant& v, const char* source);
bool isNumericValue(const QVariant& v);

} // namespace RtfMarkupValues
