// The document, its page set-up and the text it writes.
#include "GenerationTestSupport.h"
#include "TestSupport.h"
#include "core/CException.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfGrpDocumentFormat.h"
#include "model/documents/CRtfGrpStyleSheetTable.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kHeader = QStringLiteral("\\rtf1\\ansicpg1252\\uc0\\deff0");
// Measures are in twips, 1440 to the inch, and the paper is A4. The line breaks at both ends
// belong to the group, so an exact comparison fails without them.
const QString kPageSetUp = QStringLiteral("\r\n\\deftab360\\defformat\\margb1418\\margl1701\\margt1418\\margr1701"
                                          "\\paperw11906\\paperh16837\\pgnstart2\\widowctrl\r\n");

// The font group has to come before the colour group, as in the document itself. Both texts are
// read from the golden files of those groups, so a change there carries over to these tests.
QString tables()
{
    return GenerationTestSupport::readData(QStringLiteral("font-group/expected.rtf"))
           + GenerationTestSupport::readData(QStringLiteral("colour-group/expected.rtf"));
}

} // namespace

TEST(RtfDocument, ANewDocumentIsEmptyUntilSomethingChanges)
{
    CRtfDoc doc;
    EXPECT_FALSE(doc.Changed());
    // With the flag down, Contents() hands back the text it holds, which is a bare pair of braces
    // at the start. Raising the flag is what makes it write the header, tables and page set-up.
    EXPECT_EQ(doc.Contents(), QStringLiteral("{}"));
    doc.setChanged(true);
    EXPECT_EQ(doc.Contents(), QLatin1Char('{') + kHeader + tables() + kPageSetUp + QLatin1Char('}'));
    EXPECT_FALSE(doc.Changed());
}

TEST(RtfDocument, TheGroupsComeInTheirFixedOrder)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
    EXPECT_TRUE(doc.Changed());
    const QString text = doc.Contents();
    EXPECT_EQ(text, QLatin1Char('{') + kHeader + tables() + doc.StyleSheet().Contents() + kPageSetUp
                        + QLatin1Char('}'));
    // The comparison above would also pass if the style sheet wrote nothing, so this proves that
    // the group is really there.
    EXPECT_TRUE(doc.StyleSheet().Contents().startsWith(QStringLiteral("\r\n{\\stylesheet\r\n")));
}

TEST(RtfDocument, TheTextIsRebuiltOnlyAfterAChange)
{
    CRtfDoc doc;
    doc.TableRows().AddTail(QStringLiteral("1001"));
    const QString first = doc.Contents();
    // The flag is lowered first so that the next check can only pass if setTopMargin raises it.
    doc.setChanged(false);
    doc.setTopMargin(1000);
    EXPECT_TRUE(doc.Changed());
    // Lowering the flag by hand hides the change but keeps the value: 1000 stays stored and
    // appears as \margt1000 once the flag is raised again.
    doc.setChanged(false);
    EXPECT_EQ(doc.Contents(), first) << "an unflagged change is not written";
    doc.setChanged(true);
    EXPECT_TRUE(doc.Contents().contains(QStringLiteral("\\margt1000")));
}

TEST(RtfDocument, ClearingTheStructureNeverShowsThePreviousDocument)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
    doc.setLeftMargin(1000);
    doc.TableRows().AddTail()->TableCells().AddTail()->Paragraphs().AddTail()->setText(QStringLiteral("Carta"));
    ASSERT_TRUE(doc.Contents().contains(QStringLiteral("Carta")));

    // Clearing has to raise the flag as well as drop the rows. Otherwise Contents() would return
    // the text it built above, with "Carta" still in it.
    doc.ClearStructure();
    EXPECT_TRUE(doc.Changed());
    const QString cleared = doc.Contents();
    EXPECT_FALSE(cleared.contains(QStringLiteral("Carta")));
    EXPECT_EQ(doc.TableRows().Count(), 0);
    EXPECT_EQ(doc.LeftMargin(), 1701);
    EXPECT_TRUE(doc.StyleSheetOk()) << "the style sheet survives";
    // Apart from the style sheet, the cleared document equals a new one, so the left margin of
    // 1000 must be gone from the text too.
    EXPECT_EQ(cleared, QLatin1Char('{') + kHeader + tables() + doc.StyleSheet().Contents() + kPageSetUp
                           + QLatin1Char('}'));
}

TEST(RtfDocumentFormat, ControlWordsAreRewrittenInPlace)
{
    CRtfDoc doc;
    doc.setTopMargin(1000);
    doc.setPageNumberStart(5);
    doc.setPageWidth(12240);
    doc.setPageHeight(15840);
    // Each word keeps its place whatever the order of the setters: the page number is set before
    // the paper size here, yet \pgnstart5 still follows \paperh15840.
    EXPECT_EQ(doc.DocumentFormat().Contents(),
              QStringLiteral("\r\n\\deftab360\\defformat\\margb1418\\margl1701\\margt1000\\margr1701"
                             "\\paperw12240\\paperh15840\\pgnstart5\\widowctrl\r\n"));
    EXPECT_EQ(doc.PrintableWidth(), 12240 - 2 * 1701);

    // A page number below 1 is replaced by the starting value 2 and not by the nearest allowed
    // one, so 0 gives 2 while 1 is kept.
    struct Case { qint32 value; qint32 expected; };
    for (const Case c : {Case{0, 2}, Case{-5, 2}, Case{1, 1}}) {
        doc.setPageNumberStart(c.value);
        EXPECT_EQ(doc.PageNumberStart(), c.expected) << c.value;
    }
}

TEST(RtfDocumentFormat, EqualValuesChangeNothingButPaperSizeAlwaysCounts)
{
    CRtfDoc doc;
    doc.setChanged(false);
    // 1418 and 2 are the values a new document already has, so neither call raises the flag. The
    // width of 11906 below is also unchanged, yet it does.
    doc.setBottomMargin(1418);
    doc.setPageNumberStart(2);
    EXPECT_FALSE(doc.Changed());
    doc.setPageWidth(11906);
    EXPECT_TRUE(doc.Changed());
}

TEST(RtfDocumentFormat, MarginLimitsEitherSide)
{
    // Pointers to the setter and getter let one loop put all four margins through the same checks.
    struct Case {
        const char* name;
        void (CRtfDoc::*set)(qint32);
        qint32 (CRtfDoc::*get)() const;
        // At the limit about a tenth of the page stays free: 16837 - 1418 - 13735 = 1684 in height
        // and 11906 - 1701 - 9014 = 1191 in width.
        qint32 accepted; // the largest value that fits an A4 page with the other margins at their start
    };
    const Case cases[] = {
        {"bottom", &CRtfDoc::setBottomMargin, &CRtfDoc::BottomMargin, 13735},
        {"top", &CRtfDoc::setTopMargin, &CRtfDoc::TopMargin, 13735},
        {"left", &CRtfDoc::setLeftMargin, &CRtfDoc::LeftMargin, 9014},
        {"right", &CRtfDoc::setRightMargin, &CRtfDoc::RightMargin, 9014},
    };
    for (const auto& c : cases) {
        // A new recorder and a new document for each margin keep the count of three reports, and
        // the other margins' starting values, free of earlier cases.
        TestSupport::ReportRecorder reports;
        CRtfDoc doc;
        (doc.*c.set)(c.accepted);
        EXPECT_EQ((doc.*c.get)(), c.accepted) << c.name;
        EXPECT_TRUE(reports.reports().empty()) << c.name;

        const qint32 before = (doc.*c.get)();
        doc.setChanged(false);
        // One twip over the limit, zero and a negative value are each refused with one report, and
        // the margin keeps its last accepted value.
        for (const qint32 refused : {c.accepted + 1, 0, -100}) {
            (doc.*c.set)(refused);
            EXPECT_EQ((doc.*c.get)(), before) << c.name << " " << refused;
        }
        EXPECT_FALSE(doc.Changed()) << c.name;
        EXPECT_EQ(reports.reports().size(), 3u) << c.name;
        if (reports.reports().empty())
            continue;
        EXPECT_EQ(reports.reports()[0].module, QStringLiteral("CRtfGrpDocumentFormat")) << c.name;
        EXPECT_EQ(reports.reports()[0].number, 380) << c.name;
        // The flag was lowered before the refused values, so it has to be raised here for the
        // accepted margin to reach the text.
        doc.setChanged(true);
        EXPECT_TRUE(doc.Contents().contains(QString::number(c.accepted))) << c.name;
    }
}

TEST(RtfDocument, CommitWritesTheTextAndSaysWhenItCannot)
{
    QTemporaryDir dir;
    CRtfDoc doc;
    doc.TableRows().AddTail()->TableCells().AddTail()->Paragraphs().AddTail()->setText(
        QStringLiteral("Łukasz Nowak, café"));
    const QString path = dir.filePath(QStringLiteral("cv.rtf"));
    doc.Commit(path);
    const QByteArray bytes = TestFiles::read(path);
    // Converting to Latin-1 loses nothing, because characters outside ASCII are already written as
    // escapes in the text.
    EXPECT_EQ(bytes, doc.Contents().toLatin1());
    EXPECT_TRUE(bytes.contains("\\uc1\\u321?\\uc0 ukasz Nowak, caf\\'e9"));

    try {
        // The folder "missing" was never created, so the file cannot be opened. The line after
        // this call runs only if no exception came.
        doc.Commit(dir.filePath(QStringLiteral("missing/cv.rtf")));
        ADD_FAILURE() << "an unwritable path must raise";
    } catch (const CException& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Error accessing ")));
        EXPECT_TRUE(e.description().contains(QStringLiteral("Brandelmosquin can't modify it.  Use")));
    }
}
