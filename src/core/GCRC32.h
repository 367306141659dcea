#pragma once

#include <QByteArray>
#include <QString>

// The CRC-32 of zlib and IEEE 802.3 (reflected, polynomial 0xEDB88320).
namespace GCRC32 {

// Each character counts as its Windows-1252 byte; the CRC's bits come back in a signed value.
qint32 crc32OfString(const QString& text);
qint32 crc32OfBytes(const QByteArray& bytes);
// Runs the CRC over the classic check texts and keeps nothing.
void crc32SelfTest();

} // namespace GCRC32
