// Marked-field data, the highlight fix-up and the ASCII form of the text.
#include "TestSupport.h"
#include "model/documents/GRtf.h"
#include "model/documents/GTextMarkedFields.h"

#include <gtest/gtest.h>

// The value is turned into text first, then each Windows-1252 byte into two hex digits: 1234 is
// the text "1234" and gives 31323334, and € is the single byte 80. A null string gives no data.
TEST(GTextMarkedFields, FieldDataIsHexOfTheAnsiBytes)
{
    struct Case { QVariant value; const char* data; };
    const Case cases[] = {
        {QStringLiteral("diodeno"), "64696F64656E6F"},
        {1234, "31323334"},
        {QVariant::fromValue<short>(-7), "2D37"},
        {QStringLiteral("Peña €"), "5065F16120 80"},
        {QString(), ""},
    };
    // The blank in an expected value is only there for reading and is removed before the
    // comparison.
    for (const auto& c : cases)
        EXPECT_EQ(GTextMarkedFields::encodeMarkedFieldData(GTextMarkedFields::toStringRepr(c.value)),
                  QString::fromLatin1(c.data).remove(QLatin1Char(' ')))
            << c.data;
}

TEST(GTextMarkedFields, OnlyTextsAndWholeNumbersAreFieldData)
{
    TestSupport::ReportRecorder reports;
    // 12.0 is whole but held as a double, so it is refused: the result is empty and one report is
    // made, with no exception to catch.
    EXPECT_EQ(GTextMarkedFields::toStringRepr(12.0), QString());
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].number, static_cast<qint32>(0x80040000u + 1514));
    EXPECT_EQ(reports.reports()[0].description, QStringLiteral("A Marked Text Field Data can only be String or Long"));
    // Empty data drops the \txfielddata word altogether; the start and end marks are still
    // written.
    EXPECT_EQ(GTextMarkedFields::formatMarkedField(QStringLiteral("T"), QString()),
              QStringLiteral("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags128\\txfieldbin}T{\\*\\txfieldend}"));
}

// The added \cb word repeats the number, sign included, and goes directly behind it, ahead of the
// delimiter. A word without a number, a longer word and a name after an escaped backslash stay
// untouched.
TEST(GRtf, HighlightGetsTheSameBackgroundColour)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"\\highlight7 texto", "\\highlight7\\cb7 texto"},
        {"a\\highlight1 b\\highlight12 c", "a\\highlight1\\cb1 b\\highlight12\\cb12 c"},
        {"\\highlight-3x", "\\highlight-3\\cb-3x"},
        {"\\highlight texto", "\\highlight texto"},
        {"\\highlighter2 x", "\\highlighter2 x"},
        {"\\\\highlight2 x", "\\\\highlight2 x"},
        {"sin resaltar", "sin resaltar"},
        {"{\\b\\highlight4\\i x}", "{\\b\\highlight4\\cb4\\i x}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRtf::fixNonStandardImplementation(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(GRtf, CharactersAbove127BecomeEscapes)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"plain \\par {x}", "plain \\par {x}"},
        {"Łukasz Nowak", "\\uc1\\u321?\\uc0 ukasz Nowak"},
        {"Peña, € 5", "Pe\\'f1a, \\'80 5"},
        {"Dvořák1", "Dvo\\uc1\\u345?\\uc0 \\'e1k1"},
        {"ŁŁ", "\\uc1\\u321?\\u321?\\uc0 "},
        {"😀", "\\uc1\\u-10179?\\u-8704?\\uc0 "},
        {"\x14x\x13", "\x14x\x13"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GRtf::escapeToAscii(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
