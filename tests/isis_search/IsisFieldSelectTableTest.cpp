/*
 * Checks how a field select table turns a record into keys. A table is parsed from lines of id,
 * technique and format, then extract() gives links, each a key with its posting of record, tag,
 * occurrence and word count. keysOf() runs those steps in order and describe() writes the links as
 * text, so that a test compares one string.
 */
#include "SearchTestSupport.h"

#include <gtest/gtest.h>

using SearchTestSupport::record;

namespace {

std::vector<IsisLink> keysOf(const QString& table, const IsisRecord& r, const QString& stopWords = {})
{
    IsisFieldSelectTable t;
    QString error;
    EXPECT_TRUE(t.parse(table, &error)) << error.toStdString();
    t.setStopWords(stopWords);
    std::vector<IsisLink> links;
    EXPECT_EQ(t.extract(r, links), 0);
    return links;
}

QString describe(const std::vector<IsisLink>& links)
{
    QStringList parts;
    for (const IsisLink& l : links)
        parts << QStringLiteral("%1@%2.%3.%4").arg(l.key).arg(l.posting.tag).arg(l.posting.occ).arg(l.posting.cnt);
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(IsisFieldSelectTable, TechniqueZeroMakesAKeyOfEachLine)
{
    // The blank second occurrence of field 20 makes no key but still counts, so Luis Sanz is
    // occurrence 3. The tag in a posting is the id of the table line, here 1, not the field 20 the
    // text came from.
    const IsisRecord r = record(9, "<20>Ana Ruiz</20><20>  </20><20>Luis Sanz</20><998>txt</998>");
    EXPECT_EQ(describe(keysOf("1 0 (v20/)\n998 0 'K=' v998", r)),
              QStringLiteral("ANA RUIZ@1.1.1 LUIS SANZ@1.3.1 K=TXT@998.1.1"));
    EXPECT_EQ(keysOf("1 0 v998", r).front().posting.mfn, 9);
}

TEST(IsisFieldSelectTable, TechniqueFourMakesAKeyOfEachWordButTheStopWords)
{
    // Stop words make no key but keep their place in the count: Rioja is word 4 after Banco, de
    // and la. Blanks, commas, points and hyphens part the words, and the count begins again at 1
    // in the second occurrence.
    const IsisRecord r = record(3, "<10>Banco de la Rioja, S.A.</10><10>Caja-Rural 2000</10>");
    EXPECT_EQ(describe(keysOf("10 4 v10+|; |", r, "de\nLA\n")),
              QStringLiteral("BANCO@10.1.1 RIOJA@10.1.4 S@10.1.5 A@10.1.6 CAJA@10.2.1 RURAL@10.2.2 2000@10.2.3"));
}

TEST(IsisFieldSelectTable, KeysAreUpperCasedTheIsisWay)
{
    const IsisRecord r = record(1, "<10>Ñandú Logroño</10>");
    EXPECT_EQ(describe(keysOf("10 4 v10", r)), QStringLiteral("NANDU@10.1.1 LOGRONO@10.1.2"));
}

TEST(IsisFieldSelectTable, DeletedRecordsHaveNoKeys)
{
    IsisRecord r = record(1, "<10>Banco</10>");
    r.status = 1;
    EXPECT_TRUE(keysOf("10 4 v10", r).empty());
}

TEST(IsisFieldSelectTable, RefusesMalformedTablesWholly)
{
    struct Case {
        const char* table;
        const char* error;
    };
    const Case cases[] = {
        {"10 4", "line 1: expected \"id technique format\""},
        {"10 4 v10\nx 0 v10", "line 2: expected \"id technique format\""},
        {"10 2 v10", "line 1: technique 2 is not supported (0 and 4 are)"},
        {"0 0 v10", "line 1: the id must be 1 to 65535"},
        {"\n\n10 0 v10 'x", "line 3: print format error at position 5"},
    };
    for (const auto& c : cases) {
        IsisFieldSelectTable t;
        // A good table of one line is parsed first, so the size check at the end shows that a
        // refused table leaves the older one in place.
        ASSERT_TRUE(t.parse(QStringLiteral("1 0 v1")));
        QString error;
        EXPECT_FALSE(t.parse(QString::fromUtf8(c.table), &error)) << c.table;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(t.lines().size(), 1u) << c.table;
    }
}

TEST(IsisFieldSelectTable, TheDispatchTableIndexesFieldNineHundredNinetyNine)
{
    // A format that is only a literal still gives a key, with occurrence 1, though no field stands
    // behind it.
    const IsisRecord h = record(1, "<999>h</999><910>^g20090101</910>");
    EXPECT_EQ(describe(keysOf("999     0       v999/\n1 0 'dispatch'", h)),
              QStringLiteral("H@999.1.1 DISPATCH@1.1.1"));
}

// Each key finds its occurrence without going over the earlier ones again
// (100,000 occurrences took some 40 seconds when every key rescanned them).
TEST(IsisFieldSelectTable, ManyOccurrencesAreKeyedInOnePass)
{
    IsisFieldSelectTable t;
    ASSERT_TRUE(t.parse(QStringLiteral("1 0 (v10/)\n2 4 (v10/)")));
    IsisRecord r;
    r.mfn = 3;
    constexpr int Occurrences = 200000;
    for (int i = 1; i <= Occurrences; ++i)
        r.fields.push_back(IsisField{10, QStringLiteral("w%1").arg(i)});
    std::vector<IsisLink> links;
    ASSERT_EQ(t.extract(r, links), 0);
    ASSERT_EQ(links.size(), size_t(2 * Occurrences));
    for (size_t i : {size_t(0), size_t(Occurrences - 1), size_t(Occurrences), size_t(2 * Occurrences - 1)}) {
        const int occ = int(i % Occurrences) + 1;
        EXPECT_EQ(links[i].key, QStringLiteral("W%1").arg(occ)) << i;
        EXPECT_EQ(links[i].posting, (IsisPosting{3, i < size_t(Occurrences) ? 1 : 2, occ, 1})) << i;
    }
}
