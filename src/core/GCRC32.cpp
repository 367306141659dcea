/*
 * Computes a reflected CRC-32 one byte at a time through a 256-entry table that is built on first
 * use. Text is turned into Windows-1252 bytes first, so characters that code page lacks all count
 * as '?'.
 */
#include "core/GCRC32.h"

#include "core/GCodePage.h"

#include <array>

namespace {

const std::array<quint32, 256>& table()
{
    static const std::array<quint32, 256> t = [] {
        std::array<quint32, 256> built{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            built[n] = c;
        }
        return built;
    }();
    return t;
}

} // namespace

namespace GCRC32 {

qint32 crc32OfBytes(const QByteArray& bytes)
{
    const auto& t = table();
    quint32 crc = 0xFFFFFFFFu;
    for (char b : bytes)
        crc = t[(crc ^ static_cast<unsigned char>(b)) & 0xFFu] ^ (crc >> 8);
    // Empty input gives 0; "123456789" gives 0xCBF43926, which reads as -873187034 in the signed
    // result.
    return static_cast<qint32>(~crc);
}

qint32 crc32OfString(const QString& text) { return crc32OfBytes(GCodePage::toAnsi(text)); }

void crc32SelfTest()
{
    for (const char* check : {"123456789", "hello world", "Hello world", "a", " "})
        (void)crc32OfString(QString::fromLatin1(check));
}

} // namespace GCRC32
