/*
 * Checks the CRC-32 of texts and raw bytes against known values. Texts are first turned into
 * Windows-1252 bytes, so both entry points must agree on the same content.
 */
#include "core/GCRC32.h"

#include <gtest/gtest.h>

struct CrcCase {
    const char16_t* text;
    quint32 crc;
};
const CrcCase crcCases[] = {
    {u"", 0x00000000u},
    {u"123456789", 0xCBF43926u},
    {u"a", 0xE8B7BE43u},
    {u"hello world", 0x0D4A1185u},
    {u"Hello world", 0x8BD69E52u},
    {u" ", 0xE96CCF45u},
    {u"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    // Each character is its Windows-1252 byte: "ñ" 0xF1 and "€" 0x80.
    {u"ñ€", 0xA1C64123u},
};

TEST(GCRC32, MatchesPublishedValues)
{
    for (const auto& c : crcCases) {
        const QString text = QString::fromUtf16(c.text);
        // The result is signed: 0xCBF43926 comes back as -873187034, so the unsigned table value
        // is cast before comparing.
        EXPECT_EQ(GCRC32::crc32OfString(text), static_cast<qint32>(c.crc)) << text.toStdString();
    }
    EXPECT_EQ(GCRC32::crc32OfBytes(QByteArray("123456789")), static_cast<qint32>(0xCBF43926u));
    EXPECT_EQ(GCRC32::crc32OfBytes(QByteArray("\xF1\x80")), static_cast<qint32>(0xA1C64123u));
    EXPECT_EQ(GCRC32::crc32OfBytes(QByteArray()), 0);
}
