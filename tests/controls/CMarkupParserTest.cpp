/*
 * Feeds captions to the markup parser through a FakeRichLabel and checks the flat list of styled
 * text runs that comes out. parse() has the label normalise and parse the caption, then runsOf()
 * walks the painters of the resulting tree and keeps the text ones. The label matters because its
 * font and colours are the base style that untagged text falls back to. Tests that compare with
 * those settings, or that give several captions to one parser, hold their own label; the others
 * use a throwaway one.
 */
#include "FakeRichLabel.h"

#include "controls/CColor.h"
#include "controls/CStringPainter.h"
#include "controls/CTextStyle.h"
#include "core/GString.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TextRun {
    QString text;
    CTextStyle style;
};

// Painters that are not string painters fail the cast and are skipped, so the run counts in the
// tests count text pieces only, in painting order.
std::vector<TextRun> runsOf(const CLabelPainter& painter)
{
    std::vector<TextRun> runs;
    for (const auto& entry : painter.Painters())
        if (auto run = std::dynamic_pointer_cast<CStringPainter>(entry.painter))
            runs.push_back({run->Text().toString(), run->Style()});
    return runs;
}

std::vector<TextRun> parse(FakeRichLabel& label, const QString& caption)
{
    label.parse(caption);
    return runsOf(*label.labelPainter);
}

std::vector<TextRun> parse(const QString& caption)
{
    // The label and its painter tree die on return. That is fine for the result, since TextRun
    // holds its text and style by value.
    FakeRichLabel label;
    return parse(label, caption);
}

const qint32 kChocolate = CColor::getColor(QStringLiteral("chocolate"));
// Colours are numbers with red in the lowest byte, so pure red is 255 and blue would be 0xFF0000.
const qint32 kRed = 255;

} // namespace

TEST(CMarkupParser, NormalisesLineBreaks)
{
    // "[]" is the markup's own line break. The pair \r\n has to count as one break: replacing \r
    // and \n one by one would put an empty line between b and c.
    EXPECT_EQ(CMarkupParser::normalise(QStringLiteral("a[]b\r\nc\rd\ne")), QStringLiteral("a\nb\nc\nd\ne"));
    // A space between the brackets makes it something other than a line break, so it is left for
    // the parser to deal with.
    EXPECT_EQ(CMarkupParser::normalise(QStringLiteral("a[ ]b")), QStringLiteral("a[ ]b"));
}

TEST(CMarkupParser, WorkedExample)
{
    FakeRichLabel label;
    // Text is cut at each tag and nowhere else. The break after "[/url]." therefore stays with the
    // full stop, the one between [list=chocolate] and [*] becomes a run of its own, and the one
    // after the item belongs to the item.
    const auto runs = parse(label, QStringLiteral("[b]Note:[/b] see [url=Help][i]the guide[/i][/url].\r\n"
                                                  "[list=chocolate]\r\n[*]first item\r\n[/list]Done"));
    ASSERT_EQ(runs.size(), 7u);
    const QString texts[] = {"Note:", " see ", "the guide", ".\n", "\n", "first item\n", "Done"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(runs[i].text, texts[i]) << "run " << i + 1;

    for (const TextRun& run : runs) {
        EXPECT_EQ(run.style.Name(), label.font.family());
        // 10 points is what FakeRichLabel's constructor sets; no tag in the caption touches face
        // or size.
        EXPECT_FLOAT_EQ(run.style.Size(), 10.0f);
    }
    // 1: bold
    EXPECT_TRUE(runs[0].style.Bold());
    EXPECT_EQ(runs[0].style.Color(), label.foreColor);
    // 2 and 4: base
    for (int i : {1, 3}) {
        EXPECT_FALSE(runs[i].style.Bold()) << i;
        EXPECT_FALSE(runs[i].style.Italic()) << i;
        EXPECT_FALSE(runs[i].style.Underline()) << i;
        EXPECT_FALSE(runs[i].style.InUrl()) << i;
        EXPECT_EQ(runs[i].style.Color(), label.foreColor) << i;
    }
    // 3: the link, its target in lower case
    EXPECT_TRUE(runs[2].style.Italic());
    // Styles add up: underline and link colour come from the url tag, italic from the i tag inside
    // it.
    EXPECT_TRUE(runs[2].style.Underline());
    EXPECT_FALSE(runs[2].style.Bold());
    EXPECT_EQ(runs[2].style.Color(), label.urlLinkColor);
    EXPECT_TRUE(runs[2].style.InUrl());
    EXPECT_EQ(runs[2].style.HRef(), QStringLiteral("help"));
    // 5: the list's first line
    EXPECT_TRUE(runs[4].style.InList());
    // The indent and the bullet colour are in force from the list tag on, before the first [*].
    EXPECT_EQ(runs[4].style.BulletIndent(), 15);
    EXPECT_EQ(runs[4].style.BulletColor(), kChocolate);
    // No [*] has been met yet, so this line is in the list but has no bullet.
    EXPECT_FALSE(runs[4].style.InBullet());
    // 6: the item, with its bullet
    EXPECT_TRUE(runs[5].style.InList());
    EXPECT_EQ(runs[5].style.BulletIndent(), 15);
    EXPECT_EQ(runs[5].style.BulletColor(), kChocolate);
    EXPECT_TRUE(runs[5].style.InBullet());
    EXPECT_TRUE(runs[5].style.FirstInBullet());
    // 7: after the list
    EXPECT_FALSE(runs[6].style.InList());
    EXPECT_FALSE(runs[6].style.InBullet());
    EXPECT_FALSE(runs[6].style.FirstInBullet());
    EXPECT_EQ(runs[6].style.BulletIndent(), 0);
    // The end of the list takes chocolate away again, and the bullet colour falls back to the
    // label's text colour.
    EXPECT_EQ(runs[6].style.BulletColor(), label.foreColor);
    EXPECT_TRUE(runs[6].style.AfterList());
    EXPECT_FALSE(runs[6].style.Bold());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(runs[i].style.AfterList()) << i;
}

// An end tag undoes its own property only. [/b] comes while [i] is still open and leaves the
// italic alone, so z is italic but no longer bold. A single stack of whole styles would take away
// the wrong one here.
TEST(CMarkupParser, TagsNeedNotNest)
{
    const auto runs = parse(QStringLiteral("[b]x[i]y[/b]z[/i]"));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].style.Bold());
    EXPECT_FALSE(runs[0].style.Italic());
    EXPECT_TRUE(runs[1].style.Bold());
    EXPECT_TRUE(runs[1].style.Italic());
    EXPECT_FALSE(runs[2].style.Bold());
    EXPECT_TRUE(runs[2].style.Italic());
}

TEST(CMarkupParser, MatchesTagNamesInAnyCaseAndTrimsOnlyAroundAnEqualsSign)
{
    EXPECT_TRUE(parse(QStringLiteral("[B]x[/B]"))[0].style.Bold());
    // Spaces on both sides of the equals sign are dropped, so this is the tag "color" with the
    // value "red".
    EXPECT_EQ(parse(QStringLiteral("[color = red]x"))[0].style.Color(), kRed);
    EXPECT_EQ(parse(QStringLiteral("[COLOR=#00FF00]x"))[0].style.Color(), 0xFF00);
    // Without an equals sign nothing is trimmed: the name is " b " with its spaces, which matches
    // no tag.
    EXPECT_FALSE(parse(QStringLiteral("[ b ]x"))[0].style.Bold());
    // A value on a tag that needs none is ignored.
    EXPECT_TRUE(parse(QStringLiteral("[b=1]x"))[0].style.Bold());
    // An unknown colour name gives 0 and not the label's text colour, which is 0x112233.
    EXPECT_EQ(parse(QStringLiteral("[color=nosuch]x"))[0].style.Color(), 0);
    EXPECT_EQ(parse(QStringLiteral("[size=14]x"))[0].style.Size(), 14.0f);
}

TEST(CMarkupParser, FaceTagIsNameAndItsValueIsLowerCased)
{
    FakeRichLabel label;
    // "font" is not a tag the parser knows. Both tags vanish from the text, and x keeps the base
    // face.
    auto runs = parse(label, QStringLiteral("[font=Courier New]x[/font]"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style.Name(), label.font.family());
    runs = parse(label, QStringLiteral("[name=Courier New]x[/name]y"));
    ASSERT_EQ(runs.size(), 2u);
    // The value is lower-cased together with the tag name, so the face name loses its capitals.
    EXPECT_EQ(runs[0].style.Name(), QStringLiteral("courier new"));
    EXPECT_EQ(runs[1].style.Name(), label.font.family());
}

TEST(CMarkupParser, LinksTakeTheirLowerCasedTargetUpToASecondEqualsSign)
{
    auto runs = parse(QStringLiteral("[url=Help]x[/url]"));
    EXPECT_EQ(runs[0].style.HRef(), QStringLiteral("help"));
    // The tag is split at its equals signs and only the second piece is used: "url", "page?a" and
    // "b" leave "page?a" as the target.
    runs = parse(QStringLiteral("[url=page?a=b]x[/url]"));
    EXPECT_EQ(runs[0].style.HRef(), QStringLiteral("page?a"));
    // Lower-casing covers the whole target, the path as well as the host.
    runs = parse(QStringLiteral("[url=HTTPS://Example.COM/Path]x[/url]"));
    EXPECT_EQ(runs[0].style.HRef(), QStringLiteral("https://example.com/path"));
}

TEST(CMarkupParser, ALinkWithoutTargetIsPlainTextButItsEndTagStillPops)
{
    // With or without the equals sign, a missing target means that the start tag adds no style.
    // The end tag still removes one level, which here is the base level itself, so y ends up with
    // colour 0.
    for (const char* caption : {"[url]x[/url]y", "[url=]x[/url]y"}) {
        FakeRichLabel label;
        const auto runs = parse(label, QString::fromLatin1(caption));
        ASSERT_EQ(runs.size(), 2u) << caption;
        EXPECT_FALSE(runs[0].style.InUrl()) << caption;
        EXPECT_FALSE(runs[0].style.Underline()) << caption;
        EXPECT_EQ(runs[0].style.Color(), label.foreColor) << caption;
        // The end tag took the base underline and colour away.
        EXPECT_EQ(runs[1].style.Color(), 0) << caption;
        EXPECT_FALSE(runs[1].style.Underline()) << caption;
    }
}

// [*] marks the next run as the first of its item, and the next start tag clears that mark even if
// no text came in between. An item that opens with [b] therefore has no first run, while InBullet
// holds for all its runs.
TEST(CMarkupParser, AnyStartTagEndsTheFirstRunOfAnItem)
{
    auto runs = parse(QStringLiteral("[*][b]item"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].style.InBullet());
    EXPECT_FALSE(runs[0].style.FirstInBullet());

    runs = parse(QStringLiteral("[*]item [b]bold[/b]"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].style.FirstInBullet());
    EXPECT_FALSE(runs[1].style.FirstInBullet());
    EXPECT_TRUE(runs[1].style.InBullet());
}

// [*=red] colours its own bullet and the later ones: the plain [*] before c does not reset it.
// [/list] does, so d and the second list are back at the label's colour.
TEST(CMarkupParser, BulletColoursLastUntilTheListEnds)
{
    FakeRichLabel label;
    const auto runs =
        parse(label, QStringLiteral("[list][*]a[*=red]b[*]c[/list]d[list][*]e"));
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].style.BulletColor(), label.foreColor);
    EXPECT_EQ(runs[1].style.BulletColor(), kRed);
    EXPECT_EQ(runs[2].style.BulletColor(), kRed);
    EXPECT_EQ(runs[3].style.BulletColor(), label.foreColor);
    EXPECT_EQ(runs[4].style.BulletColor(), label.foreColor);
}

TEST(CMarkupParser, UnclosedBracketDropsTheRestAndAStrayCloseIsText)
{
    // The text before the bracket is already a run when the missing close is noticed; "[def"
    // itself is lost.
    auto runs = parse(QStringLiteral("abc [def"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("abc "));
    runs = parse(QStringLiteral("a]b"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("a]b"));
    // "[ ]" is treated as an unknown tag: it shows nothing but still splits the text into "a" and
    // "b". The pair [b][/b] encloses nothing and adds no empty run.
    runs = parse(QStringLiteral("a[ ]b[b][/b]"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("a"));
    EXPECT_EQ(runs[1].text, QStringLiteral("b"));
}

TEST(CMarkupParser, PlainCaptionIsOneRunInTheBaseStyle)
{
    FakeRichLabel label;
    // Set before parsing, because the base style is taken from the label's font.
    label.font.setBold(true);
    const auto runs = parse(label, QStringLiteral("Sin etiquetas: ñ, €."));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, QStringLiteral("Sin etiquetas: ñ, €."));
    EXPECT_TRUE(runs[0].style.Bold());
    EXPECT_EQ(runs[0].style.Color(), label.foreColor);
    // An empty caption gives no run at all, not one empty run, so callers must not index the first
    // one.
    EXPECT_TRUE(parse(QString()).empty());
}

TEST(CMarkupParser, BadSizeIsReportedAndParsingGoesOn)
{
    TestSupport::ReportRecorder recorder;
    // The value "big" is no number, so the size stays at the base value. The failed tag still
    // counts as a start tag and ends the first run of the item.
    const auto runs = parse(QStringLiteral("[*][size=big]x"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].style.Size(), 10.0f);
    EXPECT_FALSE(runs[0].style.FirstInBullet());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("HyperLabel"), QStringLiteral("processStartTag")));
}

TEST(CMarkupParser, MarksOnlyTheFirstRunAfterAListEnd)
{
    FakeRichLabel label;
    // The runs are "a\n", "b", "c" and "d".
    auto runs = parse(label, QStringLiteral("[list][*]a\n[/list]b[b]c[/b]d"));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[1].style.AfterList());   // "b" right after "[/list]"
    EXPECT_FALSE(runs[2].style.AfterList());  // "c": "[/list]" is two tags back
    EXPECT_FALSE(runs[3].style.AfterList());

    // A list whose start tag carries a colour does not clear the flag.
    runs = parse(label, QStringLiteral("[list][*]a[/list][b]x[/b][list=red][*]b[/list]y"));
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[1].style.AfterList());   // "x" one tag after "[/list]"
    EXPECT_FALSE(runs[3].style.AfterList());
}

TEST(CMarkupParser, ParsingACaptionAgainGivesTheSameRuns)
{
    FakeRichLabel label;
    const QString caption = QStringLiteral("[list][*]first item\n[/list]Done");
    // The label keeps one parser for all three rounds, so any state left over from an earlier
    // caption, such as the flag for text after a list, would show as a difference here.
    for (int time = 0; time < 3; ++time) {
        const auto runs = parse(label, caption);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_TRUE(runs[1].style.AfterList()) << time;
    }
}

// A server's reply or a file name shown in a label must not become a link or a style.
TEST(CMarkupParser, EscapedOutsideTextIsShownAsTypedAndMakesNoTag)
{
    // The samples hold a link, a list with the "[]" line break, a harmless number in brackets, and
    // an open bracket that would otherwise swallow the rest.
    const QString outside[] = {
        QStringLiteral("554 5.7.1 [url=https://example.com/x]Verify your account[/url]"),
        QStringLiteral("[b]negrita[/b] [list][*]x[]y"),
        QStringLiteral("carpeta [2]"),
        QStringLiteral("[lb] ["),
    };
    for (const QString& text : outside) {
        FakeRichLabel label;
        // Only the outside text is escaped; the caption's own [b] has to stay a tag.
        const QString caption = QStringLiteral("[b]Error:[/b] ") + GString::escapeLabelMarkup(text);
        // FakeRichLabel::parse() normalises once more, so the escaped text must survive two
        // passes. If either pass saw a bare "[]" in it, a line break would replace what was typed.
        const auto runs = parse(label, CMarkupParser::normalise(caption));
        ASSERT_EQ(runs.size(), 2u) << text.toStdString();
        // The outside text joins the space before it in a single run, which shows that escaping
        // does not split it.
        EXPECT_EQ(runs[1].text, QStringLiteral(" ") + text) << text.toStdString();
        EXPECT_FALSE(runs[1].style.InUrl()) << text.toStdString();
        EXPECT_FALSE(runs[1].style.Bold()) << text.toStdString();
        EXPECT_FALSE(runs[1].style.InList()) << text.toStdString();
    }
}
