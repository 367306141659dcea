// The web page saved from the editor is laid out as the document is printed:
// the résumé's table keeps its columns side by side at their widths, each
// cell's text at its top, and the paragraphs keep their spacing.
#include "wordproc/TxTextControl.h"

#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A résumé's layout: the name, a heading across the table, an entry with its
// dates beside it, a bullet hanging from its indent, a thin spacer line, a
// shaded heading with a rule under it, text centred in its row, a letter's
// paragraph at one and a half lines.
const char* layoutRtf =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red219\\green229\\blue241;\\red0\\green0\\blue0;}"
    "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418"
    "\\pard\\qc\\f0\\fs32\\sa120{\\b Mar\\'eda Jos\\'e9 Ib\\'e1\\'f1ez}\\par"
    "\\trowd\\trgaph70\\trkeep\\clcbpat1\\clbrdrb\\brdrs\\brdrw15\\brdrcf2\\cellx8504"
    "\\pard\\intbl\\f0\\fs24\\sb60\\sa60{\\b Experiencia}\\cell\\row"
    "\\trowd\\trgaph70\\trkeep\\cellx1800\\cellx8504"
    "\\pard\\intbl\\f0\\fs18 2019 \\endash  2023\\cell"
    "\\pard\\intbl\\f0\\fs20\\sb40\\sa60{\\b Jefa de ventas}\\par"
    "\\pard\\intbl\\f0\\fs20\\fi-220\\li220\\sa30 \\'95\\tab Abr\\'ed tres mercados.\\cell\\row"
    "\\trowd\\trgaph70\\cellx8504"
    "\\pard\\intbl\\f0\\fs4\\sl-80\\slmult0 \\~\\cell\\row"
    "\\trowd\\trgaph70\\clvertalc\\cellx1800\\cellx8504"
    "\\pard\\intbl\\f0\\fs18 Idiomas\\cell\\pard\\intbl\\f0\\fs20 Ingl\\'e9s\\par Franc\\'e9s\\cell\\row"
    "\\pard\\f0\\fs20\\qj\\sl360\\slmult1\\sb120 Carta de presentaci\\'f3n.\\par}";

QString htmlPageOf(TxTextControl& control)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.html"));
    if (!control.saveToFile(path, ETextFormat::Html))
        return QString();
    return QString::fromUtf8(TestFiles::read(path));
}

QString firstMatch(const QString& html, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(html).captured(0);
}

} // namespace

TEST(HtmlCopy, KeepsTheTablesColumnsAndTheParagraphsSpacing)
{
    TxTextControl control;
    ASSERT_TRUE(control.load(QString::fromLatin1(layoutRtf), ETextFormat::Rtf, false));
    const QString html = htmlPageOf(control);
    ASSERT_FALSE(html.isEmpty());
    auto expect = [&](const char* what, const QString& pattern) {
        EXPECT_FALSE(firstMatch(html, pattern).isEmpty()) << what << ": " << pattern.toStdString() << "\n" << html.toStdString();
    };

    // The page: its width and margins; columns as wide as the document's,
    // never stretched by their text; every cell's text at its top unless the
    // document says otherwise.
    expect("page", QStringLiteral("<div class=\"page\" style=\"width:595.3pt; padding:70.9pt 85.05pt 70.9pt 85.05pt;"));
    expect("fixed columns", QStringLiteral("table \\{ border-collapse:collapse; table-layout:fixed;"));
    expect("cells at the top", QStringLiteral("td \\{ padding:0; vertical-align:top; \\}"));
    expect("widths", QStringLiteral("<table style=\"width:425.2pt\"><colgroup><col style=\"width:90pt\">"
                                    "<col style=\"width:335.2pt\"></colgroup>"));
    // The dates and the entry in one row, side by side, with the cells' gaps.
    expect("dates beside the entry",
           QStringLiteral("<tr[^>]*>\\s*<td style=\"padding:0pt 3.5pt 0pt 3.5pt\">\\s*<p[^>]*>2019 – 2023</p>\\s*</td>"
                          "\\s*<td style=\"padding:0pt 3.5pt 0pt 3.5pt\">\\s*<p[^>]*><span[^>]*>Jefa de ventas</span></p>"));
    expect("heading across the table, shaded, ruled",
           QStringLiteral("<td colspan=\"2\" style=\"padding:0pt 3.5pt 0pt 3.5pt; background-color:#dbe5f1; "
                          "border-bottom:0.75pt solid #000000\">"));
    expect("centred in its row", QStringLiteral("<td style=\"padding:0pt 3.5pt 0pt 3.5pt; vertical-align:middle\">\\s*<p[^>]*>Idiomas"));
    // Spaces before and after paragraphs add up, as in the document.
    expect("space before and after", QStringLiteral("<p style=\"padding-top:2pt; padding-bottom:3pt; [^\"]*\"><span[^>]*>Jefa de ventas"));
    // Not beside a table: the document printed keeps no space there.
    expect("no space between a paragraph and the table after it", QStringLiteral("<p style=\"text-align:center; line-height:[^\"]*\"><span[^>]*>María"));
    expect("no space between the table and the paragraph after it", QStringLiteral("</table>\\s*<p style=\"text-align:justify; line-height"));
    expect("exact line height", QStringLiteral("<p style=\"line-height:4pt; [^\"]*font-size:2pt\">"));
    expect("fonts with their stand-ins",
           QStringLiteral("<p style=\"[^\"]*font-family:'Arial', 'Liberation Sans'[^;\"]*sans-serif; font-size:10pt\">"
                          "<span style=\"font-weight:700\">Jefa de ventas"));
    expect("hanging bullet", QStringLiteral("<p style=\"margin-left:11pt; text-indent:-11pt; padding-bottom:1.5pt; [^\"]*\">"
                                            "•<span style=\"display:inline-block; width:[0-9.]+pt\"></span>Abrí tres mercados.</p>"));

    const QString bulletGap = firstMatch(html, QStringLiteral("•<span style=\"display:inline-block; width:\\K[0-9.]+"));
    EXPECT_GT(bulletGap.toDouble(), 3.0) << html.toStdString();
    EXPECT_LT(bulletGap.toDouble(), 11.0) << html.toStdString();
    // Line heights in points, single ones too: a browser's own rounds to
    // whole pixels, and a page of lines came out shorter than the document's.
    const QString single = firstMatch(html, QStringLiteral("<p style=\"padding-top:2pt; padding-bottom:3pt; line-height:\\K[0-9.]+(?=pt; [^\"]*\"><span[^>]*>Jefa)"));
    EXPECT_GT(single.toDouble(), 10 * 1.05) << html.toStdString();
    EXPECT_LT(single.toDouble(), 10 * 1.35) << html.toStdString();
    const QString spaced = firstMatch(html, QStringLiteral("text-align:justify; line-height:\\K[0-9.]+(?=pt)"));
    EXPECT_NEAR(spaced.toDouble(), 1.5 * single.toDouble(), 0.02) << html.toStdString();
    // Every length has its unit: a bare number is no length to a browser, or
    // a multiple of the font's size as a line height.
    EXPECT_EQ(firstMatch(html, QStringLiteral("(padding|margin|line-height|width|text-indent)[-a-z]*:\\s*-?[0-9.]*[1-9][0-9.]*(;|\")")),
              QString()) << html.toStdString();
}
