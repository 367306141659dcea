// The fixed font and colour tables and the style-sheet table.
#include "GenerationTestSupport.h"
#include "TestSupport.h"
#include "core/CException.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfGrpColorTable.h"
#include "model/documents/CRtfGrpFontTable.h"
#include "model/documents/CRtfGrpStyleSheetTable.h"

#include <gtest/gtest.h>

using GenerationTestSupport::readData;

// The whole group is compared, so a change to one font, one colour or their order shows here.
// Other texts refer to both tables by position.
TEST(RtfFixedTables, FontAndColourGroupsAreTheGoldenTexts)
{
    CRtfDoc doc;
    EXPECT_EQ(doc.FontTable().Contents(), readData(QStringLiteral("font-group/expected.rtf")));
    EXPECT_EQ(doc.ColorTable().Contents(), readData(QStringLiteral("colour-group/expected.rtf")));
}

// The search text must be the end of a definition with its closing characters, so the bare name
// finds nothing. -1 means not found because 0 is a real position, that of Arial.
TEST(RtfFixedTables, FontIndexMatchesWholeDefinitionsOnly)
{
    CRtfDoc doc;
    EXPECT_EQ(doc.FontTable().GetFontIndex(QStringLiteral("*Verdana;}")), 11);
    EXPECT_EQ(doc.FontTable().GetFontIndex(QStringLiteral("Verdana")), -1);
    EXPECT_EQ(doc.FontTable().GetFontIndex(QStringLiteral("*Arial;}")), 0);
}

// Names match only in full, in lower case and with dashes. 0 stands both for "none" and for an
// unknown name, so a caller cannot tell the two apart by the result.
TEST(RtfFixedTables, DashedColourNames)
{
    struct Case { const char* name; qint32 position; };
    const Case cases[] = {
        {"aquamarine", 1}, {"sky-blue", 34}, {"steel-blue", 52}, {"red-brick", 57},
        {"light-sea-green", 50}, {"yellow", 37}, {"none", 0}, {"Sky-Blue", 0}, {"sky blue", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRtfGrpColorTable::positionOfDashedName(QString::fromLatin1(c.name)), c.position) << c.name;
    // Part of a name is not enough: "brick" is not found although red-brick is at 57.
    EXPECT_EQ(CRtfGrpColorTable::positionOfDashedName(QStringLiteral("brick"), 37), 0);
    // The way back gives the name with blanks, so its result cannot be passed to
    // positionOfDashedName as it is.
    EXPECT_EQ(CRtfGrpColorTable::colorName(52), QStringLiteral("steel blue"));
}

// googletest builds a new object for each test, so each one starts with a freshly loaded sheet and
// no changes carry over.
class StyleSheet541 : public ::testing::Test {
protected:
    void SetUp() override { doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541()); }
    CRtfGrpStyleSheetTable& sheet() { return doc.StyleSheet(); }
    CRtfDoc doc;
};

// Case does not matter in a name. An unknown paragraph style falls back to the default codes under
// \s0, but an unknown character style gives nothing, and so does a paragraph style asked for as a
// character style. The closing blank separates the codes from the text behind them.
TEST_F(StyleSheet541, LookupsGiveTheCodesInFrontOfAStyledText)
{
    struct Case { const char* call; QString result; };
    const Case cases[] = {
        {"title", sheet().GetParagraphStyle(QStringLiteral("title"))},
        {"TITLE", sheet().GetParagraphStyle(QStringLiteral("TITLE"))},
        {"Title", sheet().GetParagraphStyle(QStringLiteral("Title"))},
        {"unknown", sheet().GetParagraphStyle(QStringLiteral("no-such-style"))},
        {"narrowTitle", sheet().GetParagraphStyle(QStringLiteral("narrowTitle"))},
        {"normal", sheet().GetParagraphStyle(QStringLiteral("normal"))},
        {"em", sheet().GetCharacterStyle(QStringLiteral("em"))},
        {"null_style", sheet().GetCharacterStyle(QStringLiteral("null_style"))},
        {"unknown char", sheet().GetCharacterStyle(QStringLiteral("no-such-style"))},
        {"title as char", sheet().GetCharacterStyle(QStringLiteral("title"))},
    };
    // Matched to the cases by index alone. The loop runs over the cases, so a new case needs its
    // entry at the same place here, or the loop reads past the end.
    const char* expected[] = {
        "\\s102\\f10\\fs20\\cf52\\b\\ql ", "\\s102\\f10\\fs20\\cf52\\b\\ql ", "\\s102\\f10\\fs20\\cf52\\b\\ql ",
        "\\s0\\f10\\fs20\\ql ", "\\s103\\f10\\fs18\\cf52\\b\\ql ", "\\s101\\f10\\fs20\\ql ",
        "\\cs111\\f10\\fs20\\b ", "\\cs106\\f10\\fs20 ", "", "",
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, QString::fromLatin1(expected[i])) << cases[i].call;
}

// The format of a cell style is a dashed colour name, and the answer is its position in the colour
// table: light is sky-blue, 34, and dark is steel-blue, 52. Unknown names and styles of another
// kind give 0.
TEST_F(StyleSheet541, CellStylesGiveTheirColourPosition)
{
    EXPECT_EQ(sheet().getCellStyleBackColor(QStringLiteral("light")), 34);
    EXPECT_EQ(sheet().getCellStyleBackColor(QStringLiteral("DARK")), 52);
    EXPECT_EQ(sheet().getCellStyleBackColor(QStringLiteral("no-such-style")), 0);
    EXPECT_EQ(sheet().getCellStyleBackColor(QStringLiteral("title")), 0);

    CRtfDoc other;
    // The heading before the brace is not part of the style; name, kind and colour come from the
    // block alone.
    other.LoadStyleSheetFromMemmory(QStringLiteral("highlight\n{\n\tname: highlight;\n\tstyle-def: cell;\n"
                                                   "\tformat: red-brick;\n}\n"));
    EXPECT_EQ(other.getCellStyleBackColor(QStringLiteral("highlight")), 57);
}

// Styles are numbered from 100 in the order of the sheet, first the paragraph styles, then the
// character styles from 105 to 111. Names are written in lower case. The normal style is written
// without its number here, although a lookup gives it \s101.
TEST_F(StyleSheet541, StyleSheetGroupLines)
{
    const QStringList lines = sheet().Contents().split(QStringLiteral("\r\n"));
    // Stops the test before the fixed indexes below, which go up to 12, could run past the list.
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("{\\stylesheet"));
    EXPECT_EQ(lines[2], QStringLiteral("{\\s100 \\f10\\fs20\\ql \\snext100 default;}"));
    EXPECT_EQ(lines[3], QStringLiteral("{\\f10\\fs20\\ql \\snext100 normal;}"));
    EXPECT_EQ(lines[4], QStringLiteral("{\\s102 \\f10\\fs20\\cf52\\b\\ql \\sbasedon100 \\snext100 title;}"));
    EXPECT_EQ(lines[5], QStringLiteral("{\\s103 \\f10\\fs18\\cf52\\b\\ql \\sbasedon102 \\snext100 narrowtitle;}"));
    EXPECT_EQ(lines[7], QStringLiteral("{\\*\\cs105 \\additive \\sbasedon105 \\f10\\fs20 default font;}"));
    EXPECT_EQ(lines[8], QStringLiteral("{\\*\\cs106 \\additive \\sbasedon105 \\f10\\fs20 null_style;}"));
    EXPECT_EQ(lines[12], QStringLiteral("{\\*\\cs110 \\f10\\fs20\\b\\i strong;}"));
    EXPECT_EQ(lines.last(), QStringLiteral("{\\*\\cs111 \\f10\\fs20\\b em;}}")) << "cell styles are not written";
    // One empty line, the opening line and twelve styles; the group's closing brace sits on the
    // line of the last style.
    EXPECT_EQ(lines.size(), 14);
}

// A wrong value or keyword costs only that entry, while a block whose name does not come first, or
// whose kind is invalid, is dropped whole. Loading goes on after each report, so the later blocks
// are still read.
TEST(StyleSheetTable, FaultyEntriesAreReportedAndSkipped)
{
    TestSupport::ReportRecorder reports;
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(QStringLiteral(
        "{ name: body; style-def: s; format: \\f1; additive: maybe; based-on: em; colour: red }"
        "{ style-def: s; name: lost }"
        "{ name: em; style-def: paragraph }"
        "{ name: em2; style-def: cs; format: \\b }"));
    ASSERT_EQ(reports.reports().size(), 4u);
    EXPECT_EQ(reports.reports()[0].number, 445);
    EXPECT_TRUE(reports.reports()[0].description.endsWith(QStringLiteral("maybe is not a valid value for additive")));
    EXPECT_TRUE(reports.reports()[1].description.endsWith(QStringLiteral("colour is not a valid keyword.")));
    EXPECT_TRUE(reports.reports()[2].description.endsWith(QStringLiteral("style-def is not a valid keyword.")));
    EXPECT_EQ(reports.reports()[3].description, QStringLiteral("paragraph is not a valid value for style-def"));
    // The style is kept without the refused entries; based on a character style it gets 98.
    EXPECT_EQ(doc.GetParagraphStyle(QStringLiteral("body")), QStringLiteral("\\s100\\f1 "));
    EXPECT_TRUE(doc.StyleSheet().Contents().contains(QStringLiteral("{\\s100 \\f1 \\sbasedon98 body;}")));
    // The dropped blocks use up no number: body has 100 and em2 follows with 101.
    EXPECT_EQ(doc.GetCharacterStyle(QStringLiteral("em2")), QStringLiteral("\\cs101\\b "));
    // A dropped style is looked up like an unknown one. The codes behind \s0 are those of body,
    // the only paragraph style kept.
    EXPECT_EQ(doc.GetParagraphStyle(QStringLiteral("lost")), QStringLiteral("\\s0\\f1 "));
}

// The table itself returns an empty text, but the document adds a blank, so a paragraph style
// always ends in a delimiter.
TEST(StyleSheetTable, WithoutAStyleSheetEveryLookupIsEmpty)
{
    CRtfDoc doc;
    EXPECT_FALSE(doc.StyleSheetOk());
    EXPECT_EQ(doc.StyleSheet().GetParagraphStyle(QStringLiteral("title")), QString());
    EXPECT_EQ(doc.GetParagraphStyle(QStringLiteral("title")), QStringLiteral(" "));
    EXPECT_EQ(doc.GetCharacterStyle(QStringLiteral("em")), QString());
    EXPECT_EQ(doc.StyleSheet().Contents(), QString());

    // A file that cannot be read leaves the sheet not OK but keeps its path, and a later call with
    // a good file still works.
    doc.setStyleSheetFile(QStringLiteral("/nonexistent/acero.rtfss"));
    EXPECT_FALSE(doc.StyleSheetOk());
    EXPECT_EQ(doc.StyleSheetFile(), QStringLiteral("/nonexistent/acero.rtfss"));

    doc.setStyleSheetFile(GenerationTestSupport::dataPath(QStringLiteral("stylesheet-541/style.rtfss")));
    EXPECT_TRUE(doc.StyleSheetOk());
    EXPECT_EQ(doc.GetCharacterStyle(QStringLiteral("em")), QStringLiteral("\\cs111\\f10\\fs20\\b "));
}

// The parts marked ^v, ^f and ^p are written in that order, whatever their order in the sheet: \i
// is given first and comes out last.
TEST(StyleSheetTable, SubfieldFormatsAndBraceCheck)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(QStringLiteral("{ name: x; style-def: cs; format: ^p\\i^v\\f1^f\\fs20 }"));
    EXPECT_EQ(doc.GetCharacterStyle(QStringLiteral("x")), QStringLiteral("\\cs100\\f1\\fs20\\i "));

    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"{ a } }", "Error in stylesheet\r\nBraces stack underflow: there are more } than {."},
        {"{ { a }", "Error in stylesheet\r\nBraces stack overflow: there are more { than }"},
        {"{ a }", ""},
    };
    for (const auto& c : cases) {
        QString message;
        // Only an unbalanced text throws. For a balanced one the message stays empty, so a missing
        // or needless exception shows up in the comparison after the block.
        try {
            CRtfGrpStyleSheetTable::checkBraces(QString::fromLatin1(c.text));
        } catch (const CException& e) {
            EXPECT_EQ(e.number(), 31037) << c.text;
            message = e.description();
        }
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.text;
    }
}
