/*
 * Turns the values of markup keys into the numbers used for them, by fixed name tables for borders
 * and alignments and by a lookup in the colour table for colours. The three lookups first bring
 * the value to text with valueText, while wholeNumber takes numbers alone.
 */
#include "model/documents/RtfMarkupValues.h"

#include "core/CException.h"
#include "core/GMath.h"
#include "model/documents/CRtfGrpColorTable.h"
#include "model/documents/RtfText.h"

namespace RtfMarkupValues {

bool isColourName(const QString& name)
{
    return name == QLatin1String("none") || CRtfGrpColorTable::positionOfDashedName(name, kMarkupColours) > 0;
}

const QHash<QString, qint32>& borderNames()
{
    // "none" is -1 because borderOf answers 0 for a name it does not know.
    static const QHash<QString, qint32> map = {
        {QStringLiteral("none"), -1}, {QStringLiteral("hair"), 5}, {QStringLiteral("thin"), 10},
        {QStringLiteral("normal"), 20}, {QStringLiteral("thick"), 30},
    };
    return map;
}

const QHash<QString, qint32>& alignmentNames()
{
    static const QHash<QString, qint32> map = {
        {QStringLiteral("centered"), 1}, {QStringLiteral("left"), 2}, {QStringLiteral("right"), 3},
        {QStringLiteral("justified"), 4}, {QStringLiteral("none"), 0},
    };
    return map;
}

QString valueText(const QVariant& v)
{
    // QString::number keeps six significant digits, so 1234567 becomes "1.23457e+06".
    return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString();
}

qint32 colourOf(const QVariant& v)
{
    return CRtfGrpColorTable::positionOfDashedName(valueText(v), kMarkupColours);
}

qint32 borderOf(const QVariant& v)
{
    return borderNames().value(valueText(v), 0);
}

qint32 alignmentOf(const QVariant& v)
{
    return alignmentNames().value(valueText(v), 0);
}

qint32 wholeNumber(const QVariant& v, const char* source)
{
    if (v.typeId() != QMetaType::Double)
        raiseError(13, QString::fromLatin1(source), QStringLiteral("Type mismatch: ") + v.toString());
    return RtfText::roundHalfEven(v.toDouble());
}

bool isNumericValue(const QVariant& v)
{
    // A text can pass here and still make wholeNumber raise.
    return v.typeId() == QMetaType::Double || GMath::readsAsNumber(v.toString());
}

} // namespace RtfMarkupValues
