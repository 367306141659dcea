/*
 * Checks the mapping between Unicode characters and Windows-1252 bytes, in both directions and for
 * characters the code page lacks.
 */
#include "core/GCodePage.h"

#include <gtest/gtest.h>

struct AnsiCase {
    char16_t character;
    int code;
};
// A code of -1 marks a character without a byte.
const AnsiCase ansiCases[] = {
    {u'A', 0x41}, {u'ñ', 0xF1}, {u'€', 0x80}, {u'…', 0x85}, {u'Ÿ', 0x9F},
    {u'ª', 0xAA}, {u'º', 0xBA}, {u'\u0081', 0x81}, {u'\u4E2D', -1}, {u'\u2028', -1},
};

TEST(GCodePage, MapsCharactersToWindows1252Codes)
{
    for (const auto& c : ansiCases)
        EXPECT_EQ(GCodePage::ansiCode(QChar(c.character)), c.code) << int(c.character);
}

TEST(GCodePage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    // Includes bytes to which Windows-1252 assigns no printable character, such as 0x81; they must
    // survive as well.
    EXPECT_EQ(GCodePage::toAnsi(GCodePage::fromAnsi(all)), all);
}

TEST(GCodePage, UnknownCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(GCodePage::toAnsi(QStringLiteral("a\u4E2Db€")), QByteArray("a?b\x80"));
    EXPECT_FALSE(GCodePage::isAnsi(QStringLiteral("a\u4E2D")));
    EXPECT_TRUE(GCodePage::isAnsi(QStringLiteral("García Núñez")));
}
