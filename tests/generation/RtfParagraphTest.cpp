// Paragraphs: their text, styles, colour, alignment and character-style runs.
#include "GenerationTestSupport.h"
#include "TestSupport.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"

#include <gtest/gtest.h>

namespace {

// Holds a document with one row and one cell, to which a test adds its paragraphs. Without the
// style sheet the paragraphs carry no style codes, which keeps the expected texts short. The cell
// belongs to the document, so the pointer is good for as long as the fixture lives.
struct Fixture {
    explicit Fixture(bool withSheet = true)
    {
        if (withSheet)
            doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
        // Runs in the constructor body, after the member initialiser has set cell to null.
        cell = doc.TableRows().AddTail()->TableCells().AddTail();
    }
    CRtfParagraph* add(const QString& text)
    {
        CRtfParagraph* p = cell->Paragraphs().AddTail();
        p->setText(text);
        return p;
    }
    CRtfDoc doc;
    CRtfTableCell* cell = nullptr;
};

} // namespace

// \par separates paragraphs, so the first of a cell has none and later ones start with it. A
// paragraph without a style gets the default codes under \s0. appendContents puts one more line
// break in front of each paragraph's own.
TEST(RtfParagraphs, FirstAndLaterParagraphsOfACell)
{
    Fixture f;
    CRtfParagraph* first = f.add(QStringLiteral("Uno"));
    CRtfParagraph* second = f.add(QStringLiteral("Dos"));
    second->setStyle(QStringLiteral("title"));
    EXPECT_EQ(first->Contents(), QStringLiteral("\r\n\\pard\\plain\\intbl\\s0\\f10\\fs20\\ql Uno"));
    EXPECT_EQ(second->Contents(), QStringLiteral("\r\n\\par\\pard\\plain\\intbl\\s102\\f10\\fs20\\cf52\\b\\ql Dos"));

    QString all;
    f.cell->Paragraphs().appendContents(all);
    EXPECT_EQ(all, QStringLiteral("\r\n") + first->Contents() + QStringLiteral("\r\n") + second->Contents());
}

// The leading \par depends on the position in the cell, not on whether anything was written
// before: "Dos" keeps it although the first paragraph is empty.
TEST(RtfParagraphs, AnEmptyFirstParagraphWritesNothing)
{
    Fixture f(false);
    CRtfParagraph* first = f.add(QString());
    CRtfParagraph* second = f.add(QStringLiteral("Dos"));
    EXPECT_EQ(first->Contents(), QString());
    EXPECT_EQ(second->Contents(), QStringLiteral("\r\n\\par\\pard\\plain\\intbl Dos"));
    // Once a text is set, an empty one does not clear it.
    second->setText(QString());
    EXPECT_EQ(second->Text(), QStringLiteral("Dos")) << "an empty text is ignored";
}

// Colour 0 writes no \cf, and an alignment outside 1 to 4 writes nothing. The blank after \intbl
// is what the style lookup returns when there is no style sheet.
TEST(RtfParagraphs, ColourComesBeforeTheAlignment)
{
    struct Case { qint32 colour, align; const char* start; };
    const Case cases[] = {
        {36, 1, "\\cf36 \\qc Hola"}, {0, 2, "\\ql Hola"}, {0, 3, "\\qr Hola"}, {5, 4, "\\cf5 \\qj Hola"},
        {0, 7, "Hola"}, {0, 0, "Hola"},
    };
    for (const auto& c : cases) {
        Fixture f(false);
        CRtfParagraph* p = f.add(QStringLiteral("Hola"));
        p->setForeColor(c.colour);
        p->setAlign(c.align);
        EXPECT_EQ(p->Contents(), QStringLiteral("\r\n\\pard\\plain\\intbl ") + QString::fromLatin1(c.start))
            << c.colour << "/" << c.align;
    }
}

// A run <name=text> becomes a group with the style's codes in front of the text. The name is found
// in either case and has to start with a letter directly after the bracket; otherwise, or without
// a closing bracket, the text stays as typed. An unknown style still loses its markup but keeps
// the group, as in {texto}.
TEST(RtfParagraphs, CharacterStyleRuns)
{
    struct Case { const char* text; const char* expanded; };
    const Case cases[] = {
        {"<em=Hola> mundo", "{\\cs111\\f10\\fs20\\b Hola} mundo"},
        {"<em=>", "{\\cs111\\f10\\fs20\\b}"},
        {"a <em=x> y <em=x>", "a {\\cs111\\f10\\fs20\\b x} y {\\cs111\\f10\\fs20\\b x}"},
        {"<url=www.pondril.es> y <EM=b>", "{\\cs107\\f10\\fs20\\ul\\cf52 www.pondril.es} y {\\cs111\\f10\\fs20\\b b}"},
        {"<1=dígito>", "<1=dígito>"},
        {"< em=x>", "< em=x>"},
        {"<em>", "<em>"},
        {"<=x>", "<=x>"},
        {"a < b", "a < b"},
        {"<raro=texto>", "{texto}"},
        {"<em=a> y <em=b", "{\\cs111\\f10\\fs20\\b a} y <em=b"},
    };
    // One paragraph serves all cases; it is needed because the codes come from its document's
    // style sheet.
    Fixture f;
    CRtfParagraph* p = f.add(QStringLiteral("x"));
    for (const auto& c : cases)
        EXPECT_EQ(p->FormatCharStyles(QString::fromUtf8(c.text)), QString::fromUtf8(c.expanded)) << c.text;
}

// The start mark goes before the paragraph's line break and \pard, the end mark after its text. An
// empty marked paragraph still writes both marks, but no \pard and no \par, even as the second of
// its cell.
TEST(RtfParagraphs, MarkedParagraphsAreWrappedEvenWhenEmpty)
{
    Fixture f(false);
    CRtfParagraph* p = f.add(QStringLiteral("Querido"));
    p->asMarkedField(QStringLiteral("diodeno"));
    EXPECT_EQ(p->Contents(), QStringLiteral("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags128\\txfieldbin"
                                            "\\txfielddata 64696F64656E6F}\r\n\\pard\\plain\\intbl Querido"
                                            "{\\*\\txfieldend}"));
    CRtfParagraph* empty = f.add(QString());
    empty->asMarkedField(1234);
    EXPECT_EQ(empty->Contents(), QStringLiteral("{\\*\\txfieldstart\\txfieldtype0\\txfieldflags128\\txfieldbin"
                                                "\\txfielddata 31323334}{\\*\\txfieldend}"));
}

// Positions count from 1, which leaves 0 free for failure. A null pointer gives 0 and one report
// instead of a crash.
TEST(RtfParagraphs, PositionOfAParagraph)
{
    TestSupport::ReportRecorder reports;
    Fixture f;
    CRtfParagraph* a = f.add(QStringLiteral("a"));
    CRtfParagraph* b = f.add(QStringLiteral("b"));
    EXPECT_EQ(f.cell->Paragraphs().ThisParagraphIndex(a), 1);
    EXPECT_EQ(f.cell->Paragraphs().ThisParagraphIndex(b), 2);
    EXPECT_EQ(f.cell->Paragraphs().ThisParagraphIndex(nullptr), 0);
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].number, 91);
    EXPECT_EQ(reports.reports()[0].description, QStringLiteral("The paragraph object is set to Nothing"));
}
