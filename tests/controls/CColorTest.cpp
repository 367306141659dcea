#include "controls/CColor.h"

#include "core/CString.h"

#include "TestSupport.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(CColor, StartsBlack)
{
    const CColor color;
    EXPECT_EQ(color.asHtml()->Text(), QStringLiteral("#000000"));
    EXPECT_EQ(color.asOleColor(), 0);
}

TEST(CColor, HandsOutItsTextValueItself)
{
    CColor color;
    const auto html = color.asHtml();
    EXPECT_EQ(color.asHtml(), html);
    html->setText(QStringLiteral("#00ff00"));
    EXPECT_EQ(color.asOleColor(), 0xFF00);
    color.setAsOleColor(255);
    EXPECT_EQ(html->Text(), QStringLiteral("#FF0000"));
}

TEST(CColor, StandardRowsHoldTheCssKeywordValues)
{
    // Qt's SVG colour keywords are the CSS extended colour list.
    for (int n = 0; n <= 137; ++n) {
        const QString name = CColor::namedColorName(n);
        EXPECT_EQ(CColor::namedColorHtml(n), QColor::fromString(name.toLower()).name()) << n;
    }
    EXPECT_EQ(CColor::namedColorName(0), QStringLiteral("AliceBlue"));
    EXPECT_EQ(CColor::namedColorName(66), QStringLiteral("LightGrey"));
    EXPECT_EQ(CColor::namedColorName(137), QStringLiteral("YellowGreen"));
    EXPECT_EQ(CColor::namedColorName(static_cast<int>(ENamedColor::Plum4)), QStringLiteral("Plum4"));
}

struct OwnColour {
    int number;
    const char* name;
    const char* html;
};
const OwnColour ownColours[] = {
    {138, "DarkSkyBlue", "#6699cc"}, {139, "SeaGreen2", "#339999"}, {140, "Grass", "#66cc66"},
    {141, "DarkLemonChiffon", "#cccc99"}, {142, "Red3", "#cc0000"}, {143, "LimeOrange", "#ff9900"},
    {144, "Plum4", "#996699"},
};

TEST(CColor, OwnRowsFollowTheStandardOnes)
{
    for (const auto& c : ownColours) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CColor::namedColorName(c.number), QLatin1String(c.name));
        EXPECT_EQ(CColor::namedColorHtml(c.number), QLatin1String(c.html));
    }
}

TEST(CColor, NamedColoursComeFromAFactoryThatStaysUnchanged)
{
    CColor factory;
    factory.Create(QStringLiteral("#123456"));
    const auto plum = factory.newNamedColor(144);
    EXPECT_EQ(plum->asHtml()->Text(), QStringLiteral("#996699"));
    EXPECT_EQ(plum->asOleColor(), 10053273);
    EXPECT_EQ(factory.newNamedColor(ENamedColor::Black)->asHtml()->Text(), QStringLiteral("#000000"));
    EXPECT_EQ(factory.asHtml()->Text(), QStringLiteral("#123456"));

    TestSupport::ReportRecorder recorder;
    const auto none = factory.newNamedColor(145);
    EXPECT_EQ(none->asHtml()->Text(), QString());
    EXPECT_EQ(none->asOleColor(), 0);
    EXPECT_EQ(factory.newNamedColor(-1)->asHtml()->Text(), QString());
    EXPECT_TRUE(recorder.reports().empty());
}

TEST(CColor, ReadsEachPairOfTheTextAndReportsABadOne)
{
    TestSupport::ReportRecorder recorder;
    CColor color;
    color.Create(QStringLiteral("#0a0B0c"));
    EXPECT_EQ(color.asOleColor(), 10 + 256 * 11 + 65536 * 12);
    color.Create(QStringLiteral("#ff"));
    EXPECT_EQ(color.asOleColor(), 255);
    EXPECT_TRUE(recorder.reports().empty());

    color.Create(QStringLiteral("#zz8000"));
    EXPECT_EQ(color.asOleColor(), 256 * 0x80);
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CColor"), QStringLiteral("hexToDec")));
}

TEST(CColor, WritesRgbValuesAsUpperCaseText)
{
    CColor color;
    color.setAsOleColor(255);
    EXPECT_EQ(color.asHtml()->Text(), QStringLiteral("#FF0000"));
    color.setAsOleColor(10 + 256 * 11 + 65536 * 12);
    EXPECT_EQ(color.asHtml()->Text(), QStringLiteral("#0A0B0C"));
    EXPECT_EQ(color.asOleColor(), 10 + 256 * 11 + 65536 * 12);
}

TEST(CColor, WritesSystemColoursAsTheirCurrentValue)
{
    CColor color;
    const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    color.setAsOleColor(static_cast<qint32>(0x8000000Fu)); // the button face
    EXPECT_EQ(color.asHtml()->Text(), face.name().toUpper());

    color.Create(QStringLiteral("#010203"));
    color.setAsOleColor(static_cast<qint32>(0x80000063u)); // no such element
    EXPECT_EQ(color.asHtml()->Text(), QStringLiteral("#010203"));
    color.setAsOleColor(0x05000000);
    EXPECT_EQ(color.asHtml()->Text(), QStringLiteral("#010203"));
}

struct MarkupColour {
    const char* text;
    qint32 rgb;
};
const MarkupColour markupColours[] = {
    {"red", 255},
    {"RED", 255},
    {"#ff0000", 255},
    {"LightGoldenrodYellow", 0xfa + 256 * 0xfa + 65536 * 0xd2},
    {"MediumSlateBlue", 0x7b + 256 * 0x68 + 65536 * 0xee},
    {"plum4", 0x99 + 256 * 0x66 + 65536 * 0x99},
    {"aqua", 0},          // no such row, and "00aqua" is not hexadecimal
    {"bad", 11340544},    // hexadecimal: "000bad"
    {"f00", 0x0f * 256},  // no CSS shorthand: "000f00"
    {"#1234567", 0x23 + 256 * 0x45 + 65536 * 0x67},
    {"", 0},
    {"#", 0},
    {"light grey", 0},
};

TEST(CColor, ResolvesMarkupColourNamesAndHexadecimalText)
{
    TestSupport::ReportRecorder recorder;
    for (const auto& c : markupColours)
        EXPECT_EQ(CColor::getColor(QString::fromLatin1(c.text)), c.rgb) << c.text;
    EXPECT_EQ(CColor::getColorFromHex(QStringLiteral("#1234567")), 0x23 + 256 * 0x45 + 65536 * 0x67);
    EXPECT_EQ(CColor::getColorFromHex(QStringLiteral("red")), 0);
    EXPECT_TRUE(recorder.reports().empty());
}
