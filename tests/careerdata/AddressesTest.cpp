/*
 * Splits typed addresses into street, city, state, ZIP code and country under US, Spanish and null
 * rules, and writes such parts back as text with the displayers. The table tests hand a text to a
 * CAddressParser built on a source of rules and compare the five parts and the doubt flag through
 * one shared helper. The tests after them pin what a table row cannot show: which characters raise
 * the flag, what a parser keeps between parses, and when it asks for rules. The displayer tests
 * join both directions, so a change to the layout on one side fails against the other.
 */
#include "TestSupport.h"

#include "model/careerdata/CAddress.h"
#include "model/careerdata/CAddressDisplayerES.h"
#include "model/careerdata/CAddressDisplayerNull.h"
#include "model/careerdata/CAddressDisplayerUS.h"
#include "model/careerdata/CAddressParser.h"
#include "model/careerdata/CAddressRulesES.h"
#include "model/careerdata/CAddressRulesNull.h"
#include "model/careerdata/CAddressRulesUS.h"
#include "core/CStringList.h"
#include "core/GCodePage.h"

#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// One typed address with the parts and the doubt flag expected from it. A part the rules should
// leave out is written as an empty literal.
struct AddressCase {
    const char16_t* typed; // lines separated by CR LF
    const char16_t* street;
    const char16_t* city;
    const char16_t* state;
    const char16_t* zip;
    const char16_t* country;
    bool weird;
};

template <class Rules>
AddressRulesSource rulesOf()
{
    // Makes a new rules object on every call, so no state of the rules passes from one parse to
    // the next. The pointer to the concrete class converts to the interface pointer that the
    // parser works with.
    return [] { return std::make_shared<Rules>(); };
}

// The parser must have parsed already; c.typed serves as the label of a failure and is not parsed
// here, so callers may leave it empty. The checks are non-fatal: one bad row reports all its wrong
// parts, and the rows after it still run.
void expectParts(const CAddressParser& parser, const AddressCase& c)
{
    const std::string typed = QString::fromUtf16(c.typed).toStdString();
    EXPECT_EQ(parser.Street(), QString::fromUtf16(c.street)) << typed;
    EXPECT_EQ(parser.City(), QString::fromUtf16(c.city)) << typed;
    EXPECT_EQ(parser.State(), QString::fromUtf16(c.state)) << typed;
    EXPECT_EQ(parser.ZIP_Code(), QString::fromUtf16(c.zip)) << typed;
    EXPECT_EQ(parser.Country(), QString::fromUtf16(c.country)) << typed;
    EXPECT_EQ(parser.IsWeird(), c.weird) << typed;
}

template <class Rules>
void expectAll(const std::initializer_list<AddressCase>& cases)
{
    for (const auto& c : cases) {
        // A parser given an empty text keeps its earlier results, so one shared by the rows could
        // pass a row on the leftovers of the row before.
        CAddressParser parser(rulesOf<Rules>());
        parser.Parse(QString::fromUtf16(c.typed));
        expectParts(parser, c);
    }
}

} // namespace

TEST(CAddressRulesUS, SplitsStreetCityStateZipAndCountry)
{
    // The line with a comma is the pivot: lines above it are the street, lines below it the
    // country. One street line and up to two country lines pass, while no street line, two street
    // lines or three country lines raise the flag. After the comma the last word is the ZIP code
    // and the rest the state, so "New York 10001" gives "New York" and "10001". Without a comma
    // nothing is split and the whole text stays in the street.
    expectAll<CAddressRulesUS>({
        {u"12 Main St\r\nSpringfield, IL 62701\r\nUSA", u"12 Main St", u"Springfield", u"IL",
         u"62701", u"USA", false},
        {u"12 Main St\r\nSpringfield, New York 10001", u"12 Main St", u"Springfield",
         u"New York", u"10001", u"", false},
        // A doubled blank stays in the state as an extra blank.
        {u"12 Main St\r\nSpringfield, New  York 10001", u"12 Main St", u"Springfield",
         u"New  York", u"10001", u"", false},
        {u"Apt 4\r\n12 Main St\r\nSpringfield, IL 62701", u"Apt 4\r\n12 Main St",
         u"Springfield", u"IL", u"62701", u"", true},
        {u"12 Main St\r\nSpringfield IL 62701", u"12 Main St\r\nSpringfield IL 62701", u"", u"",
         u"", u"", true},
        {u"Springfield, IL 62701\r\nUSA", u"", u"Springfield", u"IL", u"62701", u"USA", true},
        {u"12 Main St\r\nSpringfield, IL 62701\r\nUnited States\r\nof America", u"12 Main St",
         u"Springfield", u"IL", u"62701", u"United States\r\nof America", false},
        {u"12 Main St\r\nSpringfield, IL 62701\r\nA\r\nB\r\nC", u"12 Main St", u"Springfield",
         u"IL", u"62701", u"A\r\nB\r\nC", true},
        // Only the piece after the first comma holds state and ZIP code.
        {u"12 Main St\r\nSpringfield, IL 62701, extra", u"12 Main St", u"Springfield", u"IL",
         u"62701", u"", false},
        {u"12 Main St\r\nSpringfield,", u"12 Main St", u"Springfield", u"", u"", u"", false},
        // Blank lines and lone CR or LF give no lines.
        {u"12 Main St\n\n\rSpringfield, IL 62701\r\n\r\nUSA\r\n", u"12 Main St",
         u"Springfield", u"IL", u"62701", u"USA", false},
    });
}

TEST(CAddressRulesES, SplitsStreetZipCityStateAndCountry)
{
    // The known provinces are in the string table, so making the rules reports nothing.
    ReportRecorder recorder;
    // The second line is read word by word as ZIP code, city and state, the state losing its
    // brackets. "08800 Vilanova i la Geltrú" therefore gives the state "i", and "la Geltrú" lands
    // in no part. Without a state there, the third line is the state and the fourth the country.
    // An unknown province on its own line, such as "Atlántida", and a ZIP code with a letter are
    // kept as typed but flagged.
    expectAll<CAddressRulesES>({
        {u"C/ Mayor 5\r\n28013 Madrid (Madrid)\r\nEspaña", u"C/ Mayor 5", u"Madrid", u"Madrid",
         u"28013", u"España", false},
        {u"C/ Mayor 5\r\n28013 Madrid\r\nMadrid\r\nEspaña", u"C/ Mayor 5", u"Madrid", u"Madrid",
         u"28013", u"España", false},
        {u"C/ Mayor 5\r\n28013 Madrid\r\nAtlántida\r\nEspaña", u"C/ Mayor 5", u"Madrid",
         u"Atlántida", u"28013", u"España", true},
        {u"C/ Mayor 5\r\n2801A Madrid (Madrid)", u"C/ Mayor 5", u"Madrid", u"Madrid", u"2801A",
         u"", true},
        {u"C/ Mayor 5\r\n28013", u"C/ Mayor 5", u"", u"", u"28013", u"", true},
        {u"C/ Mayor 5", u"C/ Mayor 5", u"", u"", u"", u"", true},
        // Only the first word of a city of several words is the city.
        {u"C/ Mayor 5\r\n08800 Vilanova i la Geltrú", u"C/ Mayor 5", u"Vilanova", u"i",
         u"08800", u"", false},
        // A state in the second line makes the third the country; a fourth is too many.
        {u"C/ Mayor 5\r\n28013 Madrid (Madrid)\r\nEspaña\r\nEuropa", u"C/ Mayor 5", u"Madrid",
         u"Madrid", u"28013", u"España", true},
        {u"C/ Mayor 5\r\n28013 Madrid (Madrid)\r\nEspaña\r\nEuropa\r\nTierra", u"C/ Mayor 5",
         u"Madrid", u"Madrid", u"28013", u"España", true},
        {u"C/ Mayor 5\r\n28013 Madrid\r\nMadrid\r\nEspaña\r\nTierra", u"C/ Mayor 5", u"Madrid",
         u"Madrid", u"28013", u"España", true},
    });
    EXPECT_TRUE(recorder.reports().empty());
}

TEST(CAddressRulesES, TakesTheLinesItReadsOffTheCallersList)
{
    // AnalyseAddress changes the list it is given. Street, ZIP code with city, state and country
    // use up four of the five lines, so "Tierra" is left and moves up to position 1, the first
    // position of a CStringList. A caller that still needs the lines must keep its own copy.
    CStringList lines;
    for (const char* l : {"C/ Mayor 5", "28013 Madrid", "Madrid", "España", "Tierra"})
        lines.AddTail(QString::fromUtf8(l));
    CAddressRulesES rules;
    rules.AnalyseAddress(lines);
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Item(1), QStringLiteral("Tierra"));
}

TEST(CAddressRulesNull, EveryAddressIsDoubtfulWithEmptyParts)
{
    // The US rules split this same text without doubt, so the empty parts and the flag come from
    // the null rules and not from the input.
    expectAll<CAddressRulesNull>({
        {u"12 Main St\r\nSpringfield, IL 62701\r\nUSA", u"", u"", u"", u"", u"", true},
    });
}

TEST(CAddressParser, UnusualCharactersMakeAnyAddressDoubtful)
{
    // The two ordinal signs differ: º raises the flag and ª does not. The tab and the no-break
    // space U+00A0 are flagged although a plain blank is fine.
    const char16_t* weird[] = {u"º", u"@", u"\t", u"!", u"$", u"<", u"€", u"\u00A0", u"\u4E2D"};
    const char16_t* fine[] = {u"ª", u"/", u"#", u"-", u"ñ", u"\"", u"&", u"'", u"(", u"."};
    for (const char16_t* c : weird) {
        CAddressParser parser(rulesOf<CAddressRulesUS>());
        // The character goes at the end of the street and leaves the city line alone. City() still
        // reads "Springfield", so the flag marks a doubt but does not stop the split.
        parser.Parse(QStringLiteral("12 Main St") + QString::fromUtf16(c)
                     + QStringLiteral("\r\nSpringfield, IL 62701"));
        // The code is printed as a number, so a failure on º shows 186 whatever the console can
        // display.
        EXPECT_TRUE(parser.IsWeird()) << int(*c);
        EXPECT_EQ(parser.City(), QStringLiteral("Springfield")) << int(*c);
    }
    for (const char16_t* c : fine) {
        CAddressParser parser(rulesOf<CAddressRulesUS>());
        parser.Parse(QStringLiteral("12 Main St") + QString::fromUtf16(c)
                     + QStringLiteral("\r\nSpringfield, IL 62701"));
        EXPECT_FALSE(parser.IsWeird()) << int(*c);
    }
}

TEST(CAddressParser, FlagsExactlyTheUnusualCodesOfTheCodePage)
{
    int weird = 0;
    for (int code = 0; code < 256; ++code) {
        if (CAddressParser::hasWeirdChars(QString(GCodePage::fromAnsiCode(code))))
            ++weird;
    }
    // 95 flagged codes leave 161 that pass. The count alone would miss one code swapped for
    // another, so the text below also pins characters that must pass, among them the ends of the
    // runs 0 to 9, a to z and À to ÿ. CR and LF have to pass because they separate the lines of an
    // address.
    EXPECT_EQ(weird, 95);
    EXPECT_FALSE(
        CAddressParser::hasWeirdChars(QStringLiteral("\r\n 0129azAZ\"#&'()*,-./;\\~ÀÿÑ")));
}

TEST(CAddressParser, AnEmptyTextLeavesTheEarlierResults)
{
    CAddressParser parser(rulesOf<CAddressRulesUS>());
    parser.Parse(QStringLiteral("12 Main St\r\nSpringfield, IL 62701\r\nUSA"));
    // An empty text neither clears the parts nor sets the flag. Code that reuses a parser must not
    // take what it then reads for the result of the empty text. CNameParser behaves differently
    // and clears its parts.
    parser.Parse(QString());
    expectParts(parser, {u"", u"12 Main St", u"Springfield", u"IL", u"62701", u"USA", false});
}

TEST(CAddressParser, AsksForNewRulesOnEveryParse)
{
    int made = 0;
    CAddressParser parser([&made] {
        ++made;
        return std::make_shared<CAddressRulesES>();
    });
    parser.Parse(QStringLiteral("C/ Mayor 5\r\n28013 Madrid (Madrid)"));
    parser.Parse(QStringLiteral("C/ Mayor 5\r\n28013 Madrid (Madrid)"));
    // Two parses make two calls, even for the same text. The parser does not hold on to its rules,
    // so whatever the source gives next takes effect with the next parse.
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(parser.IsWeird());
}

TEST(CAddressParser, WithoutRulesTheWholeTextIsTheStreetUnreported)
{
    ReportRecorder recorder;
    // The source can be called but gives a null pointer. Parse then keeps the text whole, line
    // break included, as the street and sets the flag. It makes no report, whereas CNameParser
    // reports the same case.
    CAddressParser parser([] { return std::shared_ptr<IAddressRules>(); });
    parser.Parse(QStringLiteral("12 Main St\r\nSpringfield, IL 62701"));
    expectParts(parser,
                {u"", u"12 Main St\r\nSpringfield, IL 62701", u"", u"", u"", u"", true});
    EXPECT_TRUE(recorder.reports().empty());
}

TEST(CAddressDisplayerUS, WritesTheLinesTheUSRulesRead)
{
    CAddressDisplayerUS us;
    const QString text = us.format(QStringLiteral("12 Main St"), QStringLiteral("Springfield"),
                                   QStringLiteral("IL"), QStringLiteral("62701"),
                                   QStringLiteral("USA"));
    // The layout puts a blank after the ZIP code, and the expected text has to keep it. The parse
    // below shows that the US rules pass over that blank: the ZIP code comes back as "62701" and
    // no flag is raised.
    EXPECT_EQ(text, QStringLiteral("12 Main St\r\nSpringfield, IL 62701 \r\nUSA"));
    CAddressParser parser(rulesOf<CAddressRulesUS>());
    parser.Parse(text);
    expectParts(parser, {u"", u"12 Main St", u"Springfield", u"IL", u"62701", u"USA", false});

    // The comma stands just between a city and a state, so it goes when either is missing. The US
    // rules split at that comma, which is why the round trip above needs both parts.
    EXPECT_EQ(us.format(QStringLiteral("12 Main St"), QStringLiteral("Springfield"), QString(),
                        QStringLiteral("62701"), QStringLiteral("USA")),
              QStringLiteral("12 Main St\r\nSpringfield 62701 \r\nUSA"));
    EXPECT_EQ(us.format(QStringLiteral("12 Main St"), QString(), QStringLiteral("IL"),
                        QStringLiteral("62701"), QStringLiteral("USA")),
              QStringLiteral("12 Main St\r\nIL 62701 \r\nUSA"));
    // With all parts empty no comma, blank or line break is left over.
    EXPECT_EQ(us.format(QString(), QString(), QString(), QString(), QString()), QString());
}

TEST(CAddressDisplayerES, WritesTheLinesTheSpanishRulesRead)
{
    CAddressDisplayerES es;
    const QString typed = QStringLiteral("C/ Mayor 5\r\n28013 Madrid (Madrid)\r\nEspaña");
    CAddressParser parser(rulesOf<CAddressRulesES>());
    parser.Parse(typed);
    // A doubtful split ends the test at this point, as its parts would say nothing about the
    // displayer.
    ASSERT_FALSE(parser.IsWeird());
    // The parser took the brackets off the state and the displayer puts them back, so the result
    // equals the typed text.
    EXPECT_EQ(es.format(parser.Street(), parser.City(), parser.State(), parser.ZIP_Code(),
                        parser.Country()),
              typed);

    // A missing state drops its brackets as well, and a missing country leaves no line break at
    // the end.
    EXPECT_EQ(es.format(QStringLiteral("C/ Mayor 5"), QStringLiteral("Madrid"), QString(),
                        QStringLiteral("28013"), QString()),
              QStringLiteral("C/ Mayor 5\r\n28013 Madrid"));
    // The trim acts on the two ends of the whole text only.
    EXPECT_EQ(es.format(QStringLiteral("C/ Mayor 5"), QStringLiteral("Madrid"),
                        QStringLiteral("Madrid"), QString(), QStringLiteral("España")),
              QStringLiteral("C/ Mayor 5\r\n Madrid (Madrid)\r\nEspaña"));
}

TEST(CAddressDisplayerNull, ShowsNothing)
{
    CAddressDisplayerNull none;
    EXPECT_EQ(none.format(QStringLiteral("12 Main St"), QStringLiteral("Springfield"),
                          QStringLiteral("IL"), QStringLiteral("62701"), QStringLiteral("USA")),
              QString());
}

TEST(CAddress, HoldsThreeLines)
{
    CAddress address;
    // Three empty lines still take two separators, one at each joint and none at the ends.
    EXPECT_EQ(address.conCatWith(QStringLiteral("|")), QStringLiteral("||"));
    // The lines are written in the order first, third, second; each must keep its own place
    // whatever the order of the calls.
    address.setFirstLine(QStringLiteral("a"));
    address.setThirdLine(QStringLiteral("c"));
    address.setSecondLine(QStringLiteral("b"));
    EXPECT_EQ(address.FirstLine(), QStringLiteral("a"));
    EXPECT_EQ(address.SecondLine(), QStringLiteral("b"));
    EXPECT_EQ(address.ThirdLine(), QStringLiteral("c"));
    EXPECT_EQ(address.conCatWith(QStringLiteral(", ")), QStringLiteral("a, b, c"));
}
