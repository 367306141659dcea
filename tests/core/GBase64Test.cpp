#include "core/GBase64.h"

#include <gtest/gtest.h>

struct EncodeCase {
    const char16_t* text;
    const char* base64;
};
const EncodeCase encodeCases[] = {
    {u"", ""},
    {u"M", "TQ=="},
    {u"Ma", "TWE="},
    {u"Man", "TWFu"},
    {u"hello world", "aGVsbG8gd29ybGQ="},
    // Windows-1252 bytes: "ñ" 0xF1, "€" 0x80.
    {u"ñ€", "8YA="},
};

TEST(GBase64, EncodesWindows1252BytesWithPadding)
{
    for (const auto& c : encodeCases)
        EXPECT_EQ(GBase64::base64FromString(QString::fromUtf16(c.text)), QString::fromLatin1(c.base64))
            << c.base64;
    EXPECT_EQ(GBase64::base64FromBytes(QByteArray("\xF1\x80\x00\xFF", 4)), QStringLiteral("8YAA/w=="));
}

TEST(GBase64, RoundTripsEveryByteAndEveryLength)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    for (int length = 0; length <= 256; ++length) {
        const QByteArray bytes = all.left(length);
        EXPECT_EQ(GBase64::bytesFromBase64(GBase64::base64FromBytes(bytes)), bytes) << length;
    }
    // Text goes through Windows-1252: what it lacks comes back as "?".
    EXPECT_EQ(GBase64::stringFromBase64(GBase64::base64FromString(QStringLiteral("Peña — 100 € 中"))),
              QStringLiteral("Peña — 100 € ?"));
}

struct DecodeCase {
    const char* base64;
    QByteArray bytes;
};
const DecodeCase decodeCases[] = {
    {"aGVs\r\nbG8=", "hello"},             // line breaks skipped
    {" aG Vs*bG8= ", "hello"},             // blanks and strangers skipped
    {"TQ==", "M"},                         // two pad marks drop two bytes
    {"TWE=", "Ma"},                        // one pad mark drops one byte
    {"TWFuTW", "Man"},                     // an incomplete last group is ignored
    {"TWE", ""},                           // three characters or fewer give nothing
    {"T*W*", ""},                          // no complete group
    {"", ""},
};

TEST(GBase64, DecodesLeniently)
{
    for (const auto& c : decodeCases)
        EXPECT_EQ(GBase64::bytesFromBase64(QString::fromLatin1(c.base64)), c.bytes) << c.base64;
}
