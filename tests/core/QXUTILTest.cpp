/*
 * Pins down the text helpers of QXUTIL: trimming, subfield access, splitting, escaping, markup
 * clean-up and Rot13. Where a helper also exists in a form that fills a QVariant, both forms are
 * run on the same input. The escape tables are compared with those of GRtfSpec as well, because
 * the two must agree code for code.
 */
#include "core/GRtfSpec.h"
#include "core/GVariant.h"
#include "core/QXUTIL.h"

#include <gtest/gtest.h>

using namespace QXUTIL;

namespace {
// Builds a string from code units, so that expected results with control characters can be written
// as plain numbers.
QString chars(std::initializer_list<char16_t> codes)
{
    QString s;
    for (char16_t c : codes)
        s += QChar(c);
    return s;
}
} // namespace

TEST(QXUTIL, TrimsSpacesTabsCrAndLfOnly)
{
    EXPECT_EQ(TrimEx(QStringLiteral(" \t\r\n \r\n")), QString());
    EXPECT_EQ(TrimEx(QStringLiteral("\t a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(RTrimEx(QStringLiteral("\t a \n")), QStringLiteral("\t a"));
    EXPECT_EQ(LTrimEx(QStringLiteral("\t a \n")), QStringLiteral("a \n"));
    // Other blanks stay.
    EXPECT_EQ(TrimEx(QStringLiteral("\u00A0a\v")), QStringLiteral("\u00A0a\v"));
}

struct SubFieldCase {
    const char* field;
    const char* letter;
    const char* value;
};
// A value ends at the next caret, so "^a^bX" gives an empty text for "a" and not "^bX". The
// letter's case matters, a repeated letter gives its first value, and a missing one gives an empty
// text.
const SubFieldCase subFieldCases[] = {
    {"^aTitle^b1999", "a", "Title"}, {"^aTitle^b1999", "b", "1999"}, {"^aTitle^b1999", "c", ""},
    {"^aTitle^b1999", "A", ""},      {"^a^bX", "a", ""},               {"^aOne^aTwo", "a", "One"},
    {"plain", "a", ""},              {"^a", "a", ""},
};

TEST(QXUTIL, GetSubFieldReadsTheFirstSubfieldOfThatExactLetter)
{
    for (const auto& c : subFieldCases)
        EXPECT_EQ(GetSubField(QString::fromUtf8(c.field), QString::fromUtf8(c.letter)),
                  QString::fromUtf8(c.value))
            << c.field << " " << c.letter;
}

struct ParseCase {
    const char* text;
    const char* separators;
    QStringList tokens;
};
// The separators are a set of characters, not one string: ",;a;,b,;" cut at ",;" gives "a" and
// "b", and neighbouring separators leave no empty token between them. An empty set leaves the text
// whole.
const ParseCase parseCases[] = {
    {"a,,b", ",", {"a", "b"}},
    {"a, b", ", ", {"a", "b"}},
    {",;a;,b,;", ",;", {"a", "b"}},
    {"one two", " ", {"one", "two"}},
    {"whole", ",", {"whole"}},
    {",;,", ",;", {}},
    {"", ",", {}},
    {"a b", "", {"a b"}},
};

TEST(QXUTIL, ParseCutsAtEverySeparatorCharacterWithoutEmptyTokens)
{
    for (const auto& c : parseCases) {
        const QString text = QString::fromUtf8(c.text);
        const QString seps = QString::fromUtf8(c.separators);
        EXPECT_EQ(Parse(text, seps), c.tokens) << c.text;
        // Starting from a leftover value shows that the call overwrites its result even when there
        // are no tokens.
        QVariant result = QStringLiteral("stale");
        Parse(result, text, seps);
        // No tokens must come out as an empty variant rather than an array of length zero, so the
        // two outcomes are checked apart.
        if (c.tokens.isEmpty()) {
            EXPECT_TRUE(GVariant::isEmpty(result)) << c.text;
        } else {
            EXPECT_TRUE(GVariant::isArray(result)) << c.text;
            QStringList got;
            for (const QVariant& v : GVariant::elements(result))
                got.append(v.toString());
            EXPECT_EQ(got, c.tokens) << c.text;
        }
    }
}

TEST(QXUTIL, SubfieldFormTests)
{
    // Only the start of the text counts: a caret followed by a letter of either case. A digit
    // after the caret, or text before it, is refused.
    EXPECT_TRUE(IsIsisFormated(QStringLiteral("^aX")));
    EXPECT_TRUE(IsIsisFormated(QStringLiteral("^B")));
    EXPECT_FALSE(IsIsisFormated(QString()));
    EXPECT_FALSE(IsIsisFormated(QStringLiteral("^")));
    EXPECT_FALSE(IsIsisFormated(QStringLiteral("^1x")));
    EXPECT_FALSE(IsIsisFormated(QStringLiteral("x^aY")));

    EXPECT_TRUE(AllSubFieldsEmpty(QStringLiteral("^a^b^c")));
    // Blanks count as empty here, so a subfield holding just a space or a tab does not make the
    // field filled.
    EXPECT_TRUE(AllSubFieldsEmpty(QStringLiteral("^a ^b\t")));
    EXPECT_TRUE(AllSubFieldsEmpty(QString()));
    EXPECT_FALSE(AllSubFieldsEmpty(QStringLiteral("^a^bX")));
    EXPECT_FALSE(AllSubFieldsEmpty(QStringLiteral("text")));
}

TEST(QXUTIL, ReplaceStringReplacesEveryOccurrence)
{
    EXPECT_EQ(ReplaceString(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")),
              QStringLiteral("a+b+c"));
    EXPECT_EQ(ReplaceString(QStringLiteral("a-b-c"), QStringLiteral("-")), QStringLiteral("abc"));
    // An empty search text matches nothing and leaves the input as it is.
    EXPECT_EQ(ReplaceString(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(QXUTIL, EscapesMapTheReservedCharactersAndRoundTrip)
{
    // Each reserved character becomes one control character, so the length stays the same: '#'
    // turns into 30, '<' into 29 and so on down to 25 for the double quote.
    EXPECT_EQ(EncodeIsisEvilChars(QStringLiteral("#<>'|\"a")),
              chars({30, 29, 28, 27, 26, 25, u'a'}));
    EXPECT_EQ(EncodeRTFEvilChars(QStringLiteral("(x=y)")),
              chars({20, u'x', 18, u'y', 19}));

    // The samples mix reserved characters of both tables with accented letters, an empty text and
    // characters beyond Latin-1, none of which may be lost on the way back.
    const QString texts[] = {QStringLiteral("García <b>\"quoted\"</b> #1 | it's (a=b)"), QString(),
                             QStringLiteral("ñ € 中")};
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(DecodeIsisEvilChars(EncodeIsisEvilChars(t)), t);
        EXPECT_EQ(DecodeRTFEvilChars(EncodeRTFEvilChars(t)), t);
        EXPECT_EQ(GRtfSpec::decodeEvilChars(GRtfSpec::encodeEvilChars(t)), t);
    }
    EXPECT_EQ(GRtfSpec::encodeEvilChars(QStringLiteral("(=)")), EncodeRTFEvilChars(QStringLiteral("(=)")));
}

TEST(QXUTIL, EscapeTablesPairEachCharacterWithItsCode)
{
    struct Table {
        const char* name;
        QStringList chars;
        QList<int> codes;
        QString (*encode)(const QString&);
    };
    // The GRtfSpec row is run through the QXUTIL encoder on purpose, which checks one class's
    // table against the other's encoding.
    const Table tables[] = {
        {"ISIS", IsisEvilChars(), IsisEvilCodes(), &EncodeIsisEvilChars},
        {"RTF", RTFEvilChars(), RTFEvilCodes(), &EncodeRTFEvilChars},
        {"GRtfSpec", GRtfSpec::evilChars(), GRtfSpec::evilCodes(), &EncodeRTFEvilChars},
    };
    EXPECT_EQ(IsisEvilChars(), (QStringList{"#", "<", ">", "'", "|", "\""}));
    EXPECT_EQ(IsisEvilCodes(), (QList<int>{30, 29, 28, 27, 26, 25}));
    EXPECT_EQ(GRtfSpec::evilChars(), (QStringList{"(", ")", "="}));
    EXPECT_EQ(GRtfSpec::evilCodes(), (QList<int>{20, 19, 18}));
    for (const Table& t : tables) {
        EXPECT_EQ(t.chars.size(), t.codes.size()) << t.name;
        // The size check above does not stop the test, so this keeps the loop below from indexing
        // past the shorter list.
        if (t.chars.size() != t.codes.size())
            continue;
        for (qsizetype i = 0; i < t.chars.size(); ++i)
            EXPECT_EQ(t.encode(t.chars[i]), QString(QChar(t.codes[i]))) << t.name << " " << i;
    }
}

TEST(QXUTIL, MarkupLinesAndLeafValues)
{
    // The text covers the line rules together. Blank lines and lines with only a comment vanish,
    // and outer blanks are trimmed. A lone carriage return ends a line too, so "(r" and "(pt=a=b)"
    // come apart. The ";top" stays because text stands before it on its line.
    const QString markup = QStringLiteral("\t(doc ;top\r\n\r\n  ;only a comment\n(r\r(pt=a=b)  \r\ndoc)\r\n");
    const QStringList expected{QStringLiteral("(doc ;top"), QStringLiteral("(r"), QStringLiteral("(pt=a=b)"),
                               QStringLiteral("doc)")};
    EXPECT_EQ(PreProcessRawData(markup), expected);
    QVariant result;
    PreProcessRawData(result, markup);
    // The upper bound counts from zero, so 3 means the four expected lines.
    EXPECT_EQ(GVariant::ubound(result), 3);
    PreProcessRawData(result, QStringLiteral(" ;\r\n"));
    EXPECT_TRUE(GVariant::isEmpty(result));

    // The value begins after the first equals sign, which is why the second one survives. The
    // closing parenthesis and the outer blanks are dropped, and without an equals sign the result
    // is empty.
    EXPECT_EQ(GetValue(QStringLiteral("(pt= a=b )")), QStringLiteral("a=b"));
    EXPECT_EQ(GetValue(QStringLiteral("(cw=10)")), QStringLiteral("10"));
    EXPECT_EQ(GetValue(QStringLiteral("(cw)")), QString());
}

TEST(QXUTIL, RemoveHtmlMarkupDropsTagsOnly)
{
    EXPECT_EQ(RemoveHtmlMarkup(QStringLiteral("<b>Jefe</b> de <a href=\"x\">ventas</a>")),
              QStringLiteral("Jefe de ventas"));
    // A '<' with no closing '>' is ordinary text and must stay.
    EXPECT_EQ(RemoveHtmlMarkup(QStringLiteral("a < b")), QStringLiteral("a < b"));
}

TEST(QXUTIL, Rot13IsTheClassicAsciiScrambling)
{
    EXPECT_EQ(Rot13(QStringLiteral("Hello, World! ñ 123")), QStringLiteral("Uryyb, Jbeyq! ñ 123"));
    const QString text = QStringLiteral("secreto@ejemplo.es Zz");
    // Two shifts of 13 make a full turn of the 26 letters, so the same function also decodes.
    EXPECT_EQ(Rot13(Rot13(text)), text);
}
