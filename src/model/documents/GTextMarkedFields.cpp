/*
 * Supplies the steps for putting a marked field around RTF text: turning a value into text, coding
 * it as hexadecimal, and writing the start and end groups. The functions do not call one another,
 * and formatMarkedField inserts its data as given.
 */
#include "model/documents/GTextMarkedFields.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GCodePage.h"

namespace GTextMarkedFields {

QString toStringRepr(const QVariant& vFieldData)
{
    return guarded("GTextMarkedFields", "toStringRepr", QString(), [&] {
        // The stored type is matched without conversion, so a 64-bit integer or a double holding 5
        // is refused.
        switch (vFieldData.typeId()) {
        case QMetaType::QString:
            return vFieldData.toString();
        case QMetaType::Short:
        case QMetaType::Int:
            return QString::number(vFieldData.toInt());
        default:
            raiseError(vbObjectError + 1514, QStringLiteral("GTextMarkedFields.toStringRepr"),
                       QStringLiteral("A Marked Text Field Data can only be String or Long"));
        }
    });
}

QString encodeMarkedFieldData(const QString& text)
{
    // "Añ" gives "41F1"; hexadecimal digits hold no brace or backslash that could upset the RTF
    // group.
    return QString::fromLatin1(GCodePage::toAnsi(text).toHex().toUpper());
}

QString formatMarkedField(const QString& text, const QString& fieldData)
{
    QString out;
    out.reserve(text.size() + fieldData.size() + 96);
    out += QLatin1String("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags128\\txfieldbin");
    if (!fieldData.isEmpty()) {
        out += QLatin1String("\\txfielddata ");
        out += fieldData;
    }
    // The start group closes before the text, so a reader that skips the unknown "\*" groups still
    // shows the text.
    out += QLatin1Char('}');
    out += text;
    out += QLatin1String("{\\*\\txfieldend}");
    return out;
}

} // namespace GTextMarkedFields
