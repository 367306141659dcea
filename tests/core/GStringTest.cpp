/*
 * Checks the string table and embedded resources, then the text routines of GString: quoting,
 * padding, case, accents, byte conversion, and HTML and URL encoding. Resource tests read the
 * application's real entries, so changing those texts can break them. Missing entries give an
 * empty result and a report, which a ReportRecorder created before the call picks up. Several
 * routines work on the Windows-1252 form of a text, which explains some of the expected values.
 */
#include "ReportRecorder.h"

#include "core/GString.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

using TestSupport::ReportRecorder;

struct EntryCase {
    int id;
    const char* text;
};

TEST(GStringRcString, ReadsTrimmedEntriesWithTheirEscapes)
{
    const EntryCase cases[] = {
        {20000, "ES"}, {8700, "Brandelmosquin"}, {5005, "Aceptar"}, {5007, "Sí"},
        {20001, ""},        // a single blank, trimmed away
        {20003, "lex\\"},   // an escaped backslash
        {20007, "CLog.mst"}, {8452, "Versión"}, {8453, "rev."}, {3002, "Varón#Mujer"},
    };
    ReportRecorder recorder;
    for (const auto& c : cases)
        EXPECT_EQ(GString::rcString(c.id), QString::fromUtf8(c.text)) << c.id;
    // A blank entry is still an entry: 20001 reads as empty but raises no report, and hasString
    // finds it.
    EXPECT_TRUE(recorder.reports().empty());
    EXPECT_TRUE(GString::hasString(20001));
}

TEST(GStringRcString, ProvinceListHoldsFiftyProvincesAndTheTwoCities)
{
    // ASCII "#" separates the names. The two cities stand last, at positions 50 and 51.
    const QStringList provinces = GString::rcString(8841).split(QLatin1Char('#'));
    EXPECT_EQ(provinces.size(), 52);
    EXPECT_TRUE(provinces.contains(QStringLiteral("Madrid")));
    EXPECT_EQ(provinces.mid(50), (QStringList{QStringLiteral("Ceuta"), QStringLiteral("Melilla")}));
}

TEST(GStringRcString, NoIdIsGivenTwoDifferentTexts)
{
    // The tables are read in name order and the first entry of an id wins, so a second,
    // different text for the same id silently shows the wrong words in some window.
    QHash<int, QPair<QString, QString>> seen; // id -> (table, text)
    const QDir dir(QStringLiteral(":/strings"));
    // Sorted by name so that the entry remembered first is also the one that wins at run time.
    const QStringList tables = dir.entryList(QDir::Files, QDir::Name);
    // Without any table the loop would check nothing and the test would pass.
    ASSERT_FALSE(tables.isEmpty());
    for (const QString& table : tables) {
        QFile file(dir.filePath(table));
        const bool opened = file.open(QIODevice::ReadOnly);
        EXPECT_TRUE(opened) << table.toStdString();
        if (!opened)
            continue;
        for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Files with Windows line ends would otherwise keep a carriage return in the text, and
            // equal entries would seem different.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const int tab = line.indexOf(QLatin1Char('\t'));
            bool ok = false;
            // A line counts only if a whole number stands before its first tab. For comments and
            // lines without an id the conversion is not run, ok stays false and the line is
            // skipped.
            const int id = tab > 0 && !line.startsWith(QLatin1Char('#')) ? line.left(tab).toInt(&ok) : 0;
            if (!ok)
                continue;
            const QString text = line.mid(tab + 1);
            const auto earlier = seen.constFind(id);
            // The first text is kept and never replaced, so each later table is compared with the
            // one that wins. Repeating an id with the same text is allowed.
            if (earlier == seen.constEnd())
                seen.insert(id, {table, text});
            else
                EXPECT_EQ(earlier->second, text) << id << " in " << earlier->first.toStdString() << " and "
                                                 << table.toStdString();
        }
    }
}

TEST(GStringRcString, MissingEntryIsReportedWithItsIdAndGivesEmpty)
{
    ReportRecorder recorder;
    EXPECT_EQ(GString::rcString(987654), QString());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GString"),
                                   QStringLiteral("rcString with ResId = 987654")));
    EXPECT_FALSE(GString::hasString(987654));
}

TEST(GStringResources, CustomResourcesByTypeAndId)
{
    ReportRecorder recorder;
    EXPECT_FALSE(GString::rcFile(800, QStringLiteral("HYPERLABEL_CAPTIONS")).isEmpty());
    // The bytes must match the UTF-8 form of the same resource read as text.
    EXPECT_EQ(GString::rcBytes(800, QStringLiteral("HYPERLABEL_CAPTIONS")),
              GString::rcFile(800, QStringLiteral("HYPERLABEL_CAPTIONS")).toUtf8());
    // Has to come before the unknown type is requested, as that lookup does leave a report.
    EXPECT_TRUE(recorder.reports().empty());
    EXPECT_TRUE(GString::rcBytes(1, QStringLiteral("NO_SUCH_TYPE")).isEmpty());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GString"), QStringLiteral("rcBytes")));
}

TEST(GString, SmallTextRoutines)
{
    EXPECT_EQ(GString::singleQuote(QStringLiteral("a")), QStringLiteral("'a'"));
    EXPECT_EQ(GString::doubleQuote(QStringLiteral("a")), QStringLiteral("\"a\""));
    EXPECT_EQ(GString::surroundWith(QStringLiteral("a"), QStringLiteral("**")),
              QStringLiteral("**a**"));
    EXPECT_EQ(GString::Chop(QStringLiteral("Dr.")), QStringLiteral("Dr"));
    // Appends a real NUL character, so the result is one longer than the text.
    EXPECT_EQ(GString::StrToStrZ(QStringLiteral("ab")), QStringLiteral("ab") + QChar(0));
    EXPECT_EQ(GString::reverseString(QStringLiteral("abc")), QStringLiteral("cba"));
    EXPECT_TRUE(GString::isWhiteSpace(QStringLiteral("\t")));
    EXPECT_TRUE(GString::isWhiteSpace(QStringLiteral("\r")));
    EXPECT_FALSE(GString::isWhiteSpace(QStringLiteral("x")));
    // Two blanks are not white space here, although one tab is.
    EXPECT_FALSE(GString::isWhiteSpace(QStringLiteral("  ")));
    // True if at least one of the listed characters occurs, ignoring case; an empty list finds
    // nothing.
    EXPECT_TRUE(GString::findAny(QStringLiteral("Con"), QStringLiteral("xC")));
    EXPECT_TRUE(GString::findAny(QStringLiteral("con"), QStringLiteral("C")));
    EXPECT_FALSE(GString::findAny(QStringLiteral("con"), QStringLiteral("")));
}

TEST(GString, ChopOfAnEmptyTextIsReported)
{
    ReportRecorder recorder;
    EXPECT_EQ(GString::Chop(QString()), QString());
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GString"), QStringLiteral("Chop")));
}

struct StrZCase {
    QString in;
    QString out;
};

TEST(GString, StrZToStrCutsAtTheFirstNul)
{
    const QChar nul(0);
    // A text of fewer than two characters is returned as it is, so a lone NUL survives, while a
    // NUL at the start of a longer text leaves nothing.
    const StrZCase cases[] = {
        {QString(nul), QString(nul)},       // shorter than 2: unchanged
        {QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("ab") + nul + QStringLiteral("cd"), QStringLiteral("ab")},
        {nul + QStringLiteral("a"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GString::StrZToStr(c.in), c.out) << c.in.size();
}

TEST(GString, PadRightAlwaysPutsOneSpaceBeforeThePadding)
{
    // Only the first character of the padding is used: "ab", a space and three stars make 6. A
    // text longer than the width is cut to it, and an empty one still gets the space.
    EXPECT_EQ(GString::padRight(QStringLiteral("ab"), QStringLiteral("*x"), 6),
              QStringLiteral("ab ***"));
    EXPECT_EQ(GString::padRight(QStringLiteral("abcdef"), QStringLiteral("*"), 4),
              QStringLiteral("abcd"));
    EXPECT_EQ(GString::padRight(QString(), QStringLiteral("-"), 3), QStringLiteral(" --"));
}

TEST(GString, IsUpperCaseLooksAtTheAnsiForm)
{
    EXPECT_TRUE(GString::IsUpperCase(QString()));
    EXPECT_TRUE(GString::IsUpperCase(QStringLiteral("ÁÑ 12-")));
    EXPECT_FALSE(GString::IsUpperCase(QStringLiteral("ÁÑa")));
    // "ß" counts as a small letter. The Greek alpha below turns into "?", which has no case, and
    // so passes.
    EXPECT_FALSE(GString::IsUpperCase(QStringLiteral("ß")));
    EXPECT_TRUE(GString::IsUpperCase(QStringLiteral("\u03B1"))); // not in 1252: "?"
}

TEST(GString, ReplaceAllSkipsIndexesWithoutReplacement)
{
    // The second pattern has no partner in the shorter list and stays in the text. An empty
    // pattern is skipped.
    EXPECT_EQ(GString::replaceAll(QStringLiteral("${a} ${b} ${a}"),
                                  {QStringLiteral("${a}"), QStringLiteral("${b}")},
                                  {QStringLiteral("1")}),
              QStringLiteral("1 ${b} 1"));
    EXPECT_EQ(GString::replaceAll(QStringLiteral("ab"), {QString()}, {QStringLiteral("x")}),
              QStringLiteral("ab"));
}

TEST(GString, StripAccentKeepsCase)
{
    EXPECT_EQ(GString::stripAccent(QStringLiteral("Árbol Señor ŠŽŸ ÿ Ð ç")),
              QStringLiteral("Arbol Senor SZY y D c"));
}

TEST(GString, StrToBytesFillsOrCopiesIntoTheArray)
{
    // An empty array takes the size of the text. One that already has a size keeps it: four bytes
    // are filled up with zeros after "ab", and two bytes cut "abc" short.
    QByteArray empty;
    GString::StrToBytes(empty, QStringLiteral("añ"));
    EXPECT_EQ(empty, QByteArray("a\xF1"));
    QByteArray four(4, 'z');
    GString::StrToBytes(four, QStringLiteral("ab"));
    EXPECT_EQ(four, QByteArray("ab\0\0", 4));
    QByteArray two(2, 'z');
    GString::StrToBytes(two, QStringLiteral("abc"));
    EXPECT_EQ(two, QByteArray("ab"));
}

struct HtmlCase {
    const char* in;
    const char* out;
};

TEST(GString, HtmlEncode)
{
    // Markup passes through: "&", "<" and quotes inside a tag stay, while quotes outside become
    // references. "Ÿ" is written with its Windows-1252 code, 0x9F or 159, not its Unicode one.
    const HtmlCase cases[] = {
        {"Año «ñ» ¿Qué?", "A&ntilde;o &laquo;&ntilde;&raquo; &iquest;Qu&eacute;?"},
        {"ÆæÑß€", "&AElig;&aelig;&Ntilde;&szlig;&euro;"},
        {"{|}~", "&#123;&#124;&#125;&#126;"},
        {"Ÿ", "&#159;"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"<a href=\"x\">\"q\"</a>", "<a href=\"x\">&quot;q&quot;</a>"},
        {"a & b < c", "a & b < c"},
        {"ý", "ý"}, // no named reference and above 190
    };
    for (const auto& c : cases)
        EXPECT_EQ(GString::htmlEncode(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

struct UrlCase {
    const char* in;
    const char* encoded;
};

TEST(GString, UrlEncodeAndDecode)
{
    // Escapes hold Windows-1252 bytes, so "ñ" is %F1 and "€" is the single %80. Characters that
    // structure an address are left alone, and a literal percent becomes %25 so that decoding
    // gives it back.
    const UrlCase cases[] = {
        {"\t", "%09"},
        {"a b", "a+b"},
        {"http://x.org/?q=1&r=(2)", "http://x.org/?q=1&r=(2)"},
        {"año", "a%F1o"},
        {"50%", "50%25"},
        {"€", "%80"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString encoded = GString::urlEncode(QString::fromUtf8(c.in));
        EXPECT_EQ(encoded, QString::fromUtf8(c.encoded)) << c.in;
        EXPECT_EQ(GString::urlDecode(encoded), QString::fromUtf8(c.in)) << c.in;
    }
    // A percent sign without two hexadecimal digits after it is kept as typed; only the plus is
    // turned into a blank.
    EXPECT_EQ(GString::urlDecode(QStringLiteral("100%+x%zz%4")), QStringLiteral("100% x%zz%4"));
}

TEST(GString, RandomStringDrawsFromItsRange)
{
    // With false only digits may appear. With true each character must lie above 32, which rules
    // out blanks and control characters.
    const QString digits = GString::randomString(200, false);
    ASSERT_EQ(digits.size(), 200);
    for (const QChar c : digits)
        EXPECT_TRUE(c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    const QString any = GString::randomString(200, true);
    ASSERT_EQ(any.size(), 200);
    for (const QChar c : any)
        EXPECT_GT(c.unicode(), 32);
}
