// The cell-markup parser: the worked examples as golden files, repair, limits,
// values, the walk into the document model and every error with its text.
#include "GenerationTestSupport.h"
#include "TestSupport.h"
#include "core/CException.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include "TestPaths.h"

namespace {

using GenerationTestSupport::dataPath;
using GenerationTestSupport::readData;

// Most driver errors are numbered from this offset, and the tests quote only the distance from it,
// such as 7 for base + 7. As a signed 32-bit number it is -2147221504.
constexpr qint32 base = static_cast<qint32>(0x80040000u);

// Lines are read as UTF-8 so that accents in the markup survive, and they are joined without a
// final line break.
QString markup(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out.append(QString::fromUtf8(l));
    return out.join(QLatin1Char('\n'));
}

// The flag has to be set before the parse it governs. With checked set to false the markup is
// taken as it stands, without the repair of rows.
std::unique_ptr<CRtfDriver> parse(const QString& text, bool checked = true)
{
    auto driver = std::make_unique<CRtfDriver>();
    driver->setErroneousInput(checked);
    driver->ParseFromMemmory(text);
    return driver;
}

// Numbers are shown as distances from base, so base + 11 reads "11: ..." and the expected texts
// stay readable.
QStringList errorTexts(const CRtfDriver& driver)
{
    QStringList out;
    for (const CException& e : driver.Errors())
        out.append(QStringLiteral("%1: %2").arg(e.number() - base).arg(e.description()));
    return out;
}

// Rows are numbered from 1 up to and including Count(), and the keys come back in the order of the
// rows.
QStringList rowKeys(CRtfDriver& driver)
{
    QStringList out;
    CRtfTableRows& rows = driver.RtfObject().TableRows();
    for (qint32 i = 1; i <= rows.Count(); ++i)
        out.append(rows.keyAt(i));
    return out;
}

QString paragraphText(CRtfDriver& driver, int row, int cell, int para)
{
    CRtfTableRow* r = driver.RtfObject().TableRows().Item(row);
    CRtfTableCell* c = r ? r->TableCells().Item(cell) : nullptr;
    CRtfParagraph* p = c ? c->Paragraphs().Item(para) : nullptr;
    return p ? p->Text() : QStringLiteral("<none>");
}

} // namespace

TEST(RtfDriverGolden, MarkupFilesGiveTheirRtf)
{
    // When this variable is set, the expected files are written again from the present output
    // before they are compared, so such a run proves nothing by itself and the changed files have
    // to be read.
    const bool update = qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN");
    const QStringList cases = QDir(dataPath(QString())).entryList({QStringLiteral("markup-*")}, QDir::Dirs);
    // A wrong data path would give an empty list and a loop that checks nothing, so at least two
    // cases are required.
    ASSERT_GE(cases.size(), 2);
    for (const QString& name : cases) {
        CRtfDriver driver;
        driver.setErroneousInput(true);
        const QString sheet = dataPath(name + QStringLiteral("/style.rtfss"));
        // The style sheet is optional for a case. When there is one it is loaded before the parse,
        // and its path is also passed to the converter below.
        if (QFileInfo::exists(sheet))
            driver.LoadStyleSheetFromMemmory(readData(name + QStringLiteral("/style.rtfss")));
        driver.ParseFromMemmory(readData(name + QStringLiteral("/markup.txt")));
        EXPECT_TRUE(driver.Errors().empty()) << name.toStdString() << ": " << errorTexts(driver).join(u'\n').toStdString();
        const QString rtf = driver.Contents();
        const QString plain = GenerationTestSupport::pandocPlainText(rtf);
        if (update) {
            TestFiles::write(dataPath(name + QStringLiteral("/expected.rtf")), rtf.toLatin1());
            TestFiles::write(dataPath(name + QStringLiteral("/expected.txt")), plain.toUtf8());
        }
        EXPECT_EQ(rtf, readData(name + QStringLiteral("/expected.rtf"))) << name.toStdString();
        EXPECT_EQ(plain, readData(name + QStringLiteral("/expected.txt"))) << name.toStdString();

        // The command-line converter gives the same text.
        QProcess tool;
        QStringList args{dataPath(name + QStringLiteral("/markup.txt"))};
        if (QFileInfo::exists(sheet))
            args.append(sheet);
        tool.start(QStringLiteral(BM_MARKUP2RTF), args);
        // The exit code and the output mean something only after the process has ended, so a
        // time-out stops the test here.
        ASSERT_TRUE(tool.waitForFinished(60000)) << name.toStdString();
        EXPECT_EQ(tool.exitCode(), 0) << name.toStdString();
        EXPECT_EQ(QString::fromLatin1(tool.readAllStandardOutput()), rtf) << name.toStdString();
    }
}

TEST(RtfDriverGolden, TheMinimalDocumentIsExactlyThisRtf)
{
    const auto driver = parse(readData(QStringLiteral("markup-hola/markup.txt")));
    // The only cell takes the whole printable width: 11906 - 1701 - 1701 = 8504, which is the
    // number after \cellx.
    EXPECT_EQ(driver->Contents(),
              QStringLiteral("{\\rtf1\\ansicpg1252\\uc0\\deff0") + readData(QStringLiteral("font-group/expected.rtf"))
                  + readData(QStringLiteral("colour-group/expected.rtf"))
                  + QStringLiteral("\r\n\\deftab360\\defformat\\margb1418\\margl1701\\margt1418\\margr1701"
                                   "\\paperw11906\\paperh16837\\pgnstart2\\widowctrl\r\n"
                                   "\r\n{\\intbl\\trowd\\trql\\trgaph70\\trleft0 \\cellx8504 \r\n\r\n\r\n"
                                   "\\pard\\plain\\intbl Hola\\cell\\row}}"));
}

TEST(RtfDriverTool, ReportsFailuresAndExitsNonZero)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.txt"));
    // The paragraph is never closed, so "c)" arrives while "(p" is still open, which is the wrong
    // node type, error 10.
    TestFiles::write(path, "(doc\n(r\n(c\n(p\n(pt=a)\nc)\nr)\ndoc)\n");
    QProcess tool;
    tool.start(QStringLiteral(BM_MARKUP2RTF), {path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    // Errors in the markup give exit code 1, but the document is still written to standard output.
    // Input that does not exist gives 2, so a caller can tell the two apart.
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(tool.readAllStandardError()).contains(QStringLiteral("error base+10")));
    EXPECT_TRUE(tool.readAllStandardOutput().startsWith("{\\rtf1"));

    tool.start(QStringLiteral(BM_MARKUP2RTF), {dir.filePath(QStringLiteral("missing.txt"))});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2);
}

TEST(RtfDriverRepair, ConsecutiveRowLinesAndOpenRows)
{
    // The text has two slips: the first "(r" is doubled, and the row with "a" has no "r)" before
    // the next row opens.
    const QString text = markup({"(doc", "(r", "(r", "(c", "(p", "(pt=a)", "p)", "c)", "(r", "(c", "(p", "(pt=b)",
                                 "p)", "c)", "r)", "doc)"});
    const auto repaired = parse(text);
    EXPECT_TRUE(repaired->Errors().empty()) << errorTexts(*repaired).join(u'\n').toStdString();
    // Repair drops the doubled line and closes the open row, which leaves two rows with
    // consecutive keys and "b" in the second.
    EXPECT_EQ(rowKeys(*repaired), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    EXPECT_EQ(paragraphText(*repaired, 2, 1, 1), QStringLiteral("b"));

    // Without repair the first "(r" holds an empty row, and the open row is closed implicitly.
    const auto raw = parse(text, false);
    // The three rows are the empty one from the doubled line, the one with "a" and the one with
    // "b", so "b" moves to position 3.
    EXPECT_EQ(raw->RtfObject().TableRows().Count(), 3);
    EXPECT_EQ(paragraphText(*raw, 3, 1, 1), QStringLiteral("b"));
}

TEST(RtfDriverBuild, IdsSkipButOrderFollowsTheText)
{
    // The first row is left open on purpose, and the second uses capitals, which are accepted as
    // markers too.
    const auto driver = parse(markup({"(doc", "(r", "(c", "(p", "(pt=uno)", "p)", "c)", "(R", "(C", "(P",
                                      "(pt=dos)", "P)", "C)", "R)", "doc)"}),
                              false);
    // The keys jump from 1001 to 1004, but Item(2) still finds the second row, because a position
    // counts rows and not key numbers.
    EXPECT_EQ(rowKeys(*driver), (QStringList{QStringLiteral("1001"), QStringLiteral("1004")}));
    EXPECT_EQ(paragraphText(*driver, 1, 1, 1), QStringLiteral("uno"));
    EXPECT_EQ(paragraphText(*driver, 2, 1, 1), QStringLiteral("dos"));
}

TEST(RtfDriverBuild, ParagraphLimit)
{
    QStringList lines{QStringLiteral("(doc"), QStringLiteral("(r"), QStringLiteral("(c")};
    // 1001 paragraphs go into a single cell to pass the limit.
    for (int i = 1; i <= 1001; ++i)
        lines << QStringLiteral("(p") << QStringLiteral("(pt=%1)").arg(i) << QStringLiteral("p)");
    lines << QStringLiteral("c)") << QStringLiteral("r)") << QStringLiteral("doc)");
    TestSupport::ReportRecorder reports;
    const auto driver = parse(lines.join(u'\n'));
    CRtfTableCell* cell = driver->RtfObject().TableRows().Item(1)->TableCells().Item(1);
    // Going over the limit does not discard the cell: 999 paragraphs stay and the rest are left
    // out.
    EXPECT_EQ(cell->Paragraphs().Count(), 999);
    ASSERT_FALSE(driver->Errors().empty());
    EXPECT_EQ(driver->Errors().front().number(), base + 7);
    EXPECT_EQ(driver->Errors().front().description(), QStringLiteral("Too many para nodes."));
    // The reports are searched instead of reading the first one, so the check does not depend on
    // how many others the same parse makes.
    bool reported = false;
    for (const auto& r : reports.reports())
        reported = reported || (r.procedure == QLatin1String("treeWalkerBuild") && r.number == base + 7);
    EXPECT_TRUE(reported);
}

TEST(RtfDriverBuild, UnclosedShortTextIsAcceptedTheLongKeyIsNot)
{
    // The bracket that should end the line is missing. Under the short key the text is still taken
    // whole, while under the long key the same slip is a syntax error.
    const auto shortForm = parse(markup({"(doc", "(r", "(c", "(p", "(pt=Hola", "p)", "c)", "r)", "doc)"}));
    EXPECT_TRUE(shortForm->Errors().empty());
    EXPECT_EQ(paragraphText(*shortForm, 1, 1, 1), QStringLiteral("Hola"));

    TestSupport::ReportRecorder reports;
    const auto longForm = parse(markup({"(doc", "(r", "(c", "(p", "(para-text=Hola", "p)", "c)", "r)", "doc)"}));
    ASSERT_FALSE(longForm->Errors().empty());
    EXPECT_EQ(errorTexts(*longForm).first(), QStringLiteral("11: (para-text=Hola has a wrong syntax"));
    // The caller gets the line; the error report never holds the résumé text.
    ASSERT_FALSE(reports.reports().empty());
    for (const auto& r : reports.reports())
        EXPECT_FALSE(r.description.contains(QStringLiteral("Hola"))) << r.description.toStdString();
}

TEST(RtfDriverValues, TextsStayAsWrittenOnlyNumericKeysAreNumbers)
{
    struct Case { const char* leaf; const char* text; };
    // Leading zeros, separators and exponents must survive in text. The leaf is split at its first
    // "=" and loses only its last bracket, so "Hola=mundo (sí)" inside it gives "Hola=mundo (sí".
    // Blanks at both ends are trimmed.
    const Case cases[] = {
        {"(pt=00123)", "00123"},
        {"(pt=1.000)", "1.000"},
        {"(pt=+34 600 123 456)", "+34 600 123 456"},
        {"(pt=2,5)", "2,5"},
        {"(pt=1e3)", "1e3"},
        {"(pt=Hola=mundo (sí)", "Hola=mundo (sí"},
        {"(pt= con blancos )", "con blancos"},
    };
    for (const auto& c : cases) {
        const auto driver = parse(markup({"(doc", "(r", "(c", "(p", c.leaf, "p)", "c)", "r)", "doc)"}));
        EXPECT_EQ(paragraphText(*driver, 1, 1, 1), QString::fromUtf8(c.text)) << c.leaf;
    }

    // The margin is written with an exponent and must read as 1134. The notes after ";" are
    // dropped whether a blank or a tab comes before them.
    const auto widths = parse(markup({"(doc", "(left-margin=1.134e3)", "(r", "(c", "(cw=25)   ;un cuarto", "c)", "(c",
                                      "c)", "r)", "(r", "(c", "(cell-width=50.5)\t;la mitad", "c)", "(c", "c)", "r)",
                                      "doc)"}));
    EXPECT_TRUE(widths->Errors().empty()) << errorTexts(*widths).join(u'\n').toStdString();
    EXPECT_EQ(widths->RtfObject().LeftMargin(), 1134);
    const qint32 printable = widths->RtfObject().PrintableWidth();
    // With the new left margin the printable width is 11906 - 1134 - 1701 = 9071, so a 25 per cent
    // cell is 2268 twips wide. Width(0) gives the percentage instead, and 50.5 comes back as 50.
    EXPECT_EQ(widths->RtfObject().TableRows().Item(1)->TableCells().Item(1)->Width(1), qRound(printable * 0.25));
    EXPECT_EQ(widths->RtfObject().TableRows().Item(2)->TableCells().Item(1)->Width(0), 50);
}

TEST(RtfDriverValues, MarkedFieldDataStaysText)
{
    const auto driver = parse(markup({"(doc", "(r", "(c", "(cmf=1234)", "(p", "(pt=a)", "(pmf=0042)", "p)", "c)",
                                      "r)", "doc)"}));
    const QString rtf = driver->Contents();
    // The data is written as the hexadecimal codes of its characters: "1234" gives 31 32 33 34. In
    // "0042" the two leading zeros must appear as 30 30, which a number would have lost.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\txfielddata 31323334}"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\txfielddata 30303432}")));
}

TEST(RtfDriverWalk, RekeyingKeepsPropertiesPlaceAndContents)
{
    TestSupport::ReportRecorder reports;
    // The keys stand between other properties on purpose: values set before and after the renaming
    // must all end up on the same element. The third row asks for a key that is already in use.
    const auto driver = parse(markup({
        "(doc",
        "(r", "(c", "(p", "(pt=primera)", "p)", "c)", "r)",
        "(r", "(row-top-border=thick)", "(row-key=fila)", "(rb=dark-red)", "(c", "(p", "(pt=segunda)", "p)", "c)",
        "(c", "(cell-key=ancha)", "(cw=60)", "(p", "(pa=right)", "(para-key=texto)", "(ps=title)", "(pt=tercera)",
        "p)", "c)", "r)",
        "(r", "(row-key=fila)", "(c", "(p", "(pt=cuarta)", "p)", "c)", "r)",
        "doc)"}));
    EXPECT_TRUE(driver->Errors().empty()) << errorTexts(*driver).join(u'\n').toStdString();
    // The renamed row stays second, and the row whose key was refused keeps 1003.
    EXPECT_EQ(rowKeys(*driver), (QStringList{QStringLiteral("1001"), QStringLiteral("fila"), QStringLiteral("1003")}));
    // The key was written in small letters, so finding it in capitals shows that the lookup
    // ignores case.
    CRtfTableRow* row = driver->RtfObject().TableRows().Item(QStringLiteral("FILA"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->BackColor(), 12);
    EXPECT_EQ(row->TopBorder(), 30);
    EXPECT_EQ(row->TableCells().Count(), 2);
    // The cell sets no border or colour of its own, so these values come from its row: 30 for a
    // thick border and 12 for dark red.
    EXPECT_EQ(row->TableCells().at(0)->TopBorder(), 30);
    EXPECT_EQ(row->TableCells().at(0)->BackColor(), 12);
    CRtfTableCell* wide = row->TableCells().Item(QStringLiteral("ancha"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(row->TableCells().keyAt(2), QStringLiteral("ancha"));
    EXPECT_EQ(wide->Width(0), 60);
    CRtfParagraph* p = wide->Paragraphs().Item(QStringLiteral("texto"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Align(), 3);
    EXPECT_EQ(p->Style(), QStringLiteral("title"));
    EXPECT_EQ(p->Text(), QStringLiteral("tercera"));
    // The second "fila" is refused: that row keeps its numeric key and its own cells.
    EXPECT_EQ(paragraphText(*driver, 3, 1, 1), QStringLiteral("cuarta"));
    // The duplicate key appears only in the error reports. The driver's own list was empty above,
    // so a caller that reads Errors() does not learn of it.
    ASSERT_FALSE(reports.reports().empty());
    EXPECT_EQ(reports.reports().front().number, 457);
}

TEST(RtfDriverWalk, ADocumentLeafThatIsNoNumberLeavesEveryElementAtItsDefaults)
{
    // Checks are off, so "ancho" gets as far as the step that applies values, and fails there. The
    // rows, cells and paragraphs have been built by then, but the values that follow are not
    // applied, not even black for the row.
    const auto driver = parse(markup({"(doc", "(left-margin=ancho)", "(r", "(rb=black)", "(c", "(p", "(pt=texto)",
                                      "p)", "c)", "r)", "doc)"}),
                              false);
    CRtfTableRow* row = driver->RtfObject().TableRows().Item(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->BackColor(), 0);
    EXPECT_EQ(paragraphText(*driver, 1, 1, 1), QString());
    EXPECT_EQ(driver->RtfObject().LeftMargin(), 1701);
}

TEST(RtfDriverWalk, NestedAndSecondDocuments)
{
    // One document stands inside a row, and another follows after the first has been closed.
    const auto driver = parse(markup({"(doc", "(r", "(c", "(p", "(pt=a)", "p)", "c)", "(doc", "(r", "r)", "doc)",
                                      "r)", "doc)", "(doc", "(r", "(c", "(p", "(pt=otro)", "p)", "c)", "r)",
                                      "doc)"}));
    EXPECT_EQ(driver->RtfObject().TableRows().Count(), 1);
    // The row holds its own cell and a second one that stands for the nested document.
    EXPECT_EQ(driver->RtfObject().TableRows().Item(1)->TableCells().Count(), 2) << "the nested document is a cell";
    EXPECT_TRUE(errorTexts(*driver).contains(QStringLiteral("11: Invalid node declaration in this context\r\n2")))
        << errorTexts(*driver).join(u'\n').toStdString();
    // Only the first document at the top level is written, so the text of the second must not
    // appear.
    EXPECT_FALSE(driver->Contents().contains(QStringLiteral("otro")));
}

TEST(RtfDriverErrors, EveryCodeWithItsText)
{
    // One slip can cause several errors, so a case passes when the expected text is anywhere in
    // the list.
    struct Case {
        const char* name;
        QString text;
        const char* expected; // "offset: text" of one of the errors
    };
    // Messages name a known key in its long form even where the markup has the short one: "(cw=1)"
    // in a row is reported as cell-width. A second text in a paragraph is refused under the name
    // as written, here PT.
    const Case cases[] = {
        {"file test", QStringLiteral("  hola  "), "2: The provided file isn't a correct rtfspec file.\r\n\r\nhola"},
        {"required elements", markup({"(doc", "doc)"}), "4: Missing some requiered elements:\r\n(doc\r\n(row\r\n(cell"},
        {"root first", markup({"(r", "(doc", "(r", "(c", "c)", "r)", "doc)"}), "5: (doc must be the first node."},
        {"root last", markup({"(doc", "(r", "(c", "c)", "r)", "doc)", "(r"}), "5: (doc must be the first node."},
        {"doc keyword", markup({"(doc", "(zz=1)", "(r", "(c", "c)", "r)", "doc)"}), "6: zz isn't a valid keyword."},
        {"row keyword", markup({"(doc", "(r", "(cw=1)", "(c", "c)", "r)", "doc)"}), "6: cell-width isn't a valid keyword."},
        {"cell keyword", markup({"(doc", "(r", "(c", "(pt=x)", "c)", "r)", "doc)"}), "6: para-text isn't a valid keyword."},
        {"para keyword", markup({"(doc", "(r", "(c", "(p", "(pt=x)", "(PT=y)", "p)", "c)", "r)", "doc)"}),
         "6: PT isn't a valid keyword."},
        {"no row", markup({"(doc", "(left-margin=900)", "(r)", "doc)"}), "6: Must have at least one row."},
        {"no cell", markup({"(doc", "(r", "r)", "(c", "doc)"}), "6: Must have at least one cell."},
        {"terminal paragraph", markup({"(doc", "(r", "(c", "(p", "(pt=x)", "(doc", "doc)", "p)", "c)", "r)", "doc)"}),
         "6: A paragraph is a terminal node"},
        {"colour", markup({"(doc", "(r", "(rb=mauve)", "(c", "c)", "r)", "doc)"}), "8: mauve isn't a recognized color."},
        {"table colour beyond the markup's", markup({"(doc", "(r", "(c", "(cb=steel-blue)", "c)", "r)", "doc)"}),
         "8: steel-blue isn't a recognized color."},
        {"border", markup({"(doc", "(r", "(c", "(ctb=fat)", "c)", "r)", "doc)"}), "8: fat isn't a recognized border."},
        {"numeric", markup({"(doc", "(r", "(c", "(cw=ancho)", "c)", "r)", "doc)"}),
         "8: Value for cell-width should be numeric."},
        {"unknown key numeric", markup({"(doc", "(r", "(c", "(p", "(pt=x)", "(zz=no)", "p)", "c)", "r)", "doc)"}),
         "6: zz isn't a valid keyword."},
        {"wrong node type", markup({"(doc", "(r", "(c", "(p", "(pt=x)", "c)", "r)", "doc)"}), "10: Wrong node type in c)"},
        {"para text", markup({"(doc", "(r", "(c", "(p", "(ps=title)", "p)", "c)", "r)", "doc)"}),
         "11: In a para group para-text is mandatory."},
        {"wrong syntax", markup({"(doc", "(r", "(c", "hola", "c)", "r)", "doc)"}), "11: hola has a wrong syntax"},
    };
    for (const auto& c : cases) {
        const auto driver = parse(c.text);
        EXPECT_TRUE(errorTexts(*driver).contains(QString::fromLatin1(c.expected)))
            << c.name << ":\n" << errorTexts(*driver).join(u'\n').toStdString();
    }
}

TEST(RtfDriverErrors, FileAndStyleSheetPaths)
{
    TestSupport::ReportRecorder reports;
    CRtfDriver driver;
    // The failing calls raise no exception here, they only leave reports. Their order matters, as
    // the checks below read the reports by position.
    driver.ParseFile(QString());
    driver.ParseFile(QStringLiteral("/nonexistent/cv.txt"));
    driver.setStyleSheetFile(QStringLiteral("/tmp/acero.RTFSS"));
    ASSERT_EQ(reports.reports().size(), 3u);
    EXPECT_EQ(reports.reports()[0].number, base + 3);
    EXPECT_EQ(reports.reports()[0].description, QStringLiteral("Path is empty!"));
    EXPECT_EQ(reports.reports()[1].description,
              QStringLiteral("/nonexistent/cv.txt doesn't exist or is unreacheable"));
    EXPECT_EQ(reports.reports()[2].number, base + 2);
    EXPECT_EQ(reports.reports()[2].description, QStringLiteral("/tmp/acero.RTFSS isn't a valid stylesheet."));

    const QString sheet = dataPath(QStringLiteral("stylesheet-541/style.rtfss"));
    // The same driver is used again after its three failures, and the count of reports must stay
    // at three, so a failed path leaves nothing that spoils later work.
    driver.setStyleSheetFile(sheet);
    EXPECT_TRUE(driver.RtfObject().StyleSheetOk());
    driver.ParseFile(dataPath(QStringLiteral("markup-hola/markup.txt")));
    EXPECT_TRUE(driver.Contents().contains(QStringLiteral("Hola")));
    EXPECT_EQ(reports.reports().size(), 3u);
}

TEST(RtfDriverErrors, FailedInputTestsRaiseTheEventAndLeaveTheClipboardAlone)
{
    // The clipboard is filled beforehand so that any write to it by the driver would show.
    QGuiApplication::clipboard()->setText(QStringLiteral("lo que el usuario copió"));
    TestSupport::ReportRecorder reports;
    CRtfDriver driver;
    std::vector<qint32> raised;
    // The handler stores each number less base, in the order raised, and checks that the sender is
    // this driver.
    driver.notifyErrorEvent.connect([&](CRtfDriver* sender, const CException& e) {
        EXPECT_EQ(sender, &driver);
        raised.push_back(e.number() - base);
    });
    driver.ParseFromMemmory(QStringLiteral("Ana García, 600 123 456"));
    // The last error is a plain 91, not counted from base. The handler subtracts base from it all
    // the same, so the expected value has to do so too.
    EXPECT_EQ(raised, (std::vector<qint32>{2, 4, 5, 91 - base}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("lo que el usuario copió"));
    ASSERT_FALSE(reports.reports().empty());
    EXPECT_EQ(reports.reports()[0].procedure, QStringLiteral("AnalyseData"));
    // What the user wrote may be personal, so the report of a failed parse must not repeat it.
    EXPECT_FALSE(reports.reports()[0].description.contains(QStringLiteral("García"))) << "the markup stays out";
    EXPECT_EQ(driver.RtfObject().TableRows().Count(), 0);

    raised.clear();
    // With notices off, input that fails in the same way must not reach the handler, which is
    // still connected.
    driver.setNotifyError(false);
    driver.ParseFromMemmory(QStringLiteral("nada"));
    EXPECT_TRUE(raised.empty());
}

TEST(RtfDriver, AStyleSheetServesEveryLaterParseAndAnEmptyParseLeavesNothingBehind)
{
    CRtfDriver driver;
    driver.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
    driver.ParseFromMemmory(markup({"(doc", "(r", "(c", "(p", "(ps=title)", "(pt=Carta)", "p)", "c)", "r)", "doc)"}));
    // The paragraph named only the style "title", so this formatting can only come from the sheet
    // loaded before the parse.
    EXPECT_TRUE(driver.Contents().contains(QStringLiteral("\\s102\\f10\\fs20\\cf52\\b\\ql Carta")));
    // An empty text still replaces the previous document, but the style sheet belongs to the
    // driver and stays for the next parse.
    driver.ParseFromMemmory(QString());
    EXPECT_FALSE(driver.Contents().contains(QStringLiteral("Carta")));
    EXPECT_TRUE(driver.Contents().contains(QStringLiteral("{\\stylesheet")));
}

// The batch maker parses a format once and writes it under each style sheet in
// turn: each document must be the one the sheet makes alone, whichever came first.
TEST(RtfDriver, EachStyleSheetWritesItsOwnColoursWhateverWasWrittenBefore)
{
    // Each of the two cells names its own style, so a colour left over from an earlier sheet would
    // show in either of them.
    const QString band = markup({"(doc", "(r", "(c", "(cs=band)", "(p", "(pt=Ana Ruiz)", "p)", "c)", "(c", "(cs=box)",
                                 "(p", "(pt=Bilbao)", "p)", "c)", "r)", "doc)"});
    const auto sheet = [](const char* bandColour, const char* boxColour) {
        return QStringLiteral("{ name: band; style-def: cell; format: %1; }\n"
                              "{ name: box; style-def: cell; format: %2; }\n")
            .arg(QLatin1String(bandColour), QLatin1String(boxColour));
    };
    const QString darkRed = sheet("dark-red", "light-yellow");
    const QString paleBlue = sheet("light-blue", "steel-blue");
    // A new driver for each sheet gives a reference that nothing written earlier can have touched.
    // The sheet is loaded after the parse, so styles have to be applied when the text is written.
    const auto alone = [&](const QString& styles) {
        CRtfDriver driver;
        driver.ParseFromMemmory(band);
        driver.LoadStyleSheetFromMemmory(styles);
        return driver.Contents();
    };
    // If both sheets gave the same text, the comparisons below would pass whichever sheet was
    // used.
    ASSERT_NE(alone(darkRed), alone(paleBlue));
    // Both orders are tried, since a colour left behind might show in only one of them.
    for (const auto& [first, second] : {std::pair{darkRed, paleBlue}, std::pair{paleBlue, darkRed}}) {
        CRtfDriver driver;
        driver.ParseFromMemmory(band);
        driver.LoadStyleSheetFromMemmory(first);
        EXPECT_EQ(driver.Contents(), alone(first));
        // The markup is not parsed again: loading the second sheet must be enough to replace the
        // first and to have the text rebuilt.
        driver.LoadStyleSheetFromMemmory(second);
        EXPECT_EQ(driver.Contents(), alone(second));
    }
}
