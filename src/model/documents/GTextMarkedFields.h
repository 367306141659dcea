#pragma once

#include <QString>
#include <QVariant>

// The word processor's marked text field, written around an RTF text.
namespace GTextMarkedFields {

// The text of a text or a 16/32-bit whole number; any other value is reported
// (base + 1514) and gives "".
QString toStringRepr(const QVariant& vFieldData);
// The Windows-1252 bytes of the text as upper-case hexadecimal pairs.
QString encodeMarkedFieldData(const QString& text);
// The field group around the text; an empty data writes no "\txfielddata".
QString formatMarkedField(const QString& text, const QString& fieldData);

} // namespace GTextMarkedFields
