#pragma once

#include <QByteArray>
#include <QString>

// Base64 of RFC 4648 ("+", "/", "=" padding, no line breaks). Decoding is lenient:
// characters outside the alphabet are skipped and an incomplete last group is dropped.
namespace GBase64 {

QString base64FromBytes(const QByteArray& bytes);
// Each character counts as its Windows-1252 byte.
QString base64FromString(const QString& text);
QByteArray bytesFromBase64(const QString& base64);
// The decoded bytes read as Windows-1252 text.
QString stringFromBase64(const QString& base64);

} // namespace GBase64
