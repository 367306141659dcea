/*
 * Tests the inverted file from three sides: the records a query finds, the bytes kept on disk, and
 * the link buffer that feeds it. Records go through the field select table into a link buffer,
 * load() brings them into the file, and hits() evaluates a query down to record numbers. Expected
 * results come from fixed tables, a fresh rebuild or a plain map kept beside the file. A file is
 * written when its last pointer goes, and opening a name still held gives the same object, so the
 * tests let a file go before they read or change its bytes.
 */
#include "SearchTestSupport.h"
#include "platform/isis/search/IsisQuery.h"

#include <QFile>
#include <functional>
#include <map>
#include <random>
#include <QtEndian>
#include <set>
#include <tuple>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace SearchTestSupport;

namespace {

std::shared_ptr<IsisInvertedFile> build(const QString& name, const std::vector<IsisRecord>& records)
{
    // The code starts at 1 so that the check for 0 proves that create() set it; the other tests do
    // the same before open().
    int code = 1;
    auto file = IsisInvertedFile::create(name, companiesTable(), code);
    EXPECT_EQ(code, 0);
    IsisLinkBuffer links = linksOf(file->fieldSelectTable(), records);
    file->load(links);
    return file;
}

// A new file of the words of field 10 of the records, written and let go.
void writeWordFile(const QString& name, const std::vector<IsisRecord>& records)
{
    IsisFieldSelectTable words;
    // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(words.parse(QStringLiteral("10 4 v10\n")));
    int code = 1;
    auto made = IsisInvertedFile::create(name, words, code);
    ASSERT_EQ(code, 0);
    IsisLinkBuffer links = linksOf(words, records);
    ASSERT_EQ(made->load(links), 0);
}

// Gives the records a query finds. On the way it checks that the postings come out sorted, so each
// query that passes through here also tests the order of the merges.
std::vector<int> hits(const IsisInvertedFile& file, const QString& query)
{
    IsisQuery q;
    EXPECT_TRUE(q.parse(query)) << query.toStdString() << ": " << q.errorMessage().toStdString();
    std::vector<IsisPosting> postings;
    q.evaluate(file, postings);
    EXPECT_TRUE(std::is_sorted(postings.begin(), postings.end())) << query.toStdString();
    std::vector<int> mfns;
    IsisQuery::records(postings, mfns);
    return mfns;
}

// A query and the record numbers it must find among companies(), in ascending order.
struct QueryCase {
    const char* query;
    std::vector<int> mfns;
};

// In the longest chain, ventas * banco gives 1 and 3, ^ rioja takes away 1, and + sur brings 4. A
// $ matches by prefix and /(tags) keeps postings of those fields: vent$ finds 1, 3 and 4, but with
// /(10) it loses 1, whose match lies in field 130. A query of blanks parses and finds nothing.
const QueryCase queryCases[] = {
    {"banco", {1, 3}},
    {"BANCO + seguros", {1, 2, 3, 7}},
    {"(GERENTE + VENTAS + RIOJA)", {1, 3}},
    {"banco * ventas", {1, 3}},
    {"banco ^ ventas", {}},
    {"banco ^ madrid", {1}},
    {"ventas * banco ^ rioja + sur", {3, 4}},
    {"(ventas + ventanas) * sevilla", {4}},
    {"vent$", {1, 3, 4}},
    {"\"vent\"$/(10)", {3, 4}},
    {"banco/(10)", {1, 3}},
    {"ventas/(10)", {3}},
    {"ventas/(130)", {1}},
    {"banco / ( 10 , 130 )", {1, 3}},
    {"banca/(10,130)", {1, 6}},
    {"sec/(998)", {5, 6, 7}},
    {"txt/(998)", {1, 2, 3, 4}},
    {"sec=1/(70)", {3, 4}},
    {"SEC=9/(70)", {}},
    {"top/(999)", {8}},
    {"banco de la rioja", {1}},        // a whole-line key with blanks
    {"\"ventas directas banco\"", {3}},
    {"de", {}},                         // stop words are not keys
    {"ñandú + logroño", {1}},
    {"   ", {}},
    {"nothing", {}},
};

} // namespace

TEST(IsisInvertedFile, QueriesFindTheirRecords)
{
    // The directory is declared before the file and so is destroyed after it; the file writes
    // itself when let go and needs its directory until then.
    QTemporaryDir dir;
    const auto file = build(dir.filePath("emp"), companies());
    for (const auto& c : queryCases)
        EXPECT_EQ(hits(*file, QString::fromUtf8(c.query)), c.mfns) << c.query;
}

TEST(IsisInvertedFile, PostingsOfAnOrQueryCountEveryWord)
{
    QTemporaryDir dir;
    auto records = companies();
    // Record 9 has the word twice in field 10 and once each in 14 and 130. Field 130 stands before
    // 14 in the record, yet its posting must come last, since postings sort by record, tag,
    // occurrence and count.
    records.push_back(record(9, "<10>Banco Banco</10><130>banco</130><14>^cBanco</14>"));
    const auto file = build(dir.filePath("emp"), records);
    IsisQuery q;
    ASSERT_TRUE(q.parse(QStringLiteral("(BANCO + NADA)")));
    std::vector<IsisPosting> postings;
    q.evaluate(*file, postings);
    std::vector<IsisPosting> ofNine;
    for (const IsisPosting& p : postings)
        if (p.mfn == 9)
            ofNine.push_back(p);
    const std::vector<IsisPosting> expected = {{9, 10, 1, 1}, {9, 10, 1, 2}, {9, 14, 1, 1}, {9, 130, 1, 1}};
    EXPECT_EQ(ofNine, expected);
}

TEST(IsisInvertedFile, QuerySyntaxErrorsNameTheirPosition)
{
    struct Case {
        const char* query;
        int position;
        const char* message;
    };
    // Positions count from 1. An expression that stops too early is reported one past its end, so
    // "banco +" with 7 characters gives 8, while an unclosed parenthesis, quote or qualifier is
    // reported where it opens.
    const Case cases[] = {
        {"banco +", 8, "the expression ends where a term was expected"},
        {"(banco", 1, "'(' not closed"},
        {"banco)", 6, "unexpected ')'"},
        {"banco (seguros)", 7, "expected an operator"},
        {"* banco", 1, "expected a term"},
        {"\"banco", 1, "quoted term not closed"},
        {"\"\"", 1, "empty term"},
        {"banco/(x)", 8, "expected a field tag"},
        {"banco/(10", 7, "qualifier not closed"},
        {"$", 1, "empty term"},
    };
    for (const auto& c : cases) {
        IsisQuery q;
        EXPECT_FALSE(q.parse(QString::fromUtf8(c.query))) << c.query;
        EXPECT_EQ(q.errorPosition(), c.position) << c.query;
        EXPECT_TRUE(q.errorMessage().contains(QString::fromUtf8(c.message))) << q.errorMessage().toStdString();
    }
    IsisQuery deep;
    // Nesting, unlike a chain of operators, has a limit: 10,000 open parentheses must end in an
    // error message and not in an exhausted stack.
    EXPECT_FALSE(deep.parse(QString(10000, u'(') + QStringLiteral("a")));
    EXPECT_TRUE(deep.errorMessage().contains(QLatin1String("nested too deep")));
}

// Long chains of one operator cost no stack in parsing, evaluating or freeing,
// also when the parser refuses the text at its end.
TEST(IsisInvertedFile, LongOperatorChainsNeitherOverflowNorFail)
{
    QTemporaryDir dir;
    const auto file = build(dir.filePath("emp"), companies());
    // The query is first, then 200,000 times op and term, then last. Repeating the same term
    // leaves the result as it is after one step, so the expected records stay short: banco ^
    // seguros keeps 1 and 3 however often seguros is taken away.
    struct Case {
        const char* name;
        QString first, op, term, last;
        bool ok;
        std::vector<int> mfns;
    };
    const Case cases[] = {
        {"or", "banco", " + ", "seguros", "", true, {1, 2, 3, 7}},
        {"and", "banco", " * ", "ventas", "", true, {1, 3}},
        {"and not", "banco", " ^ ", "seguros", "", true, {1, 3}},
        {"or refused", "banco", "+", "seguros", " +", false, {}},
        {"and refused", "banco", "*", "banco", "* (", false, {}},
    };
    for (const Case& c : cases) {
        QString text = c.first;
        for (int i = 0; i < 200000; ++i)
            text += c.op + c.term;
        text += c.last;
        IsisQuery q;
        const bool parsed = q.parse(text);
        EXPECT_EQ(parsed, c.ok) << c.name;
        // When the parse went the other way than expected there is no result worth comparing, and
        // the failure is already reported.
        if (parsed != c.ok)
            continue;
        if (c.ok) {
            // hits() parses the text a second time, so an accepted chain is built and freed twice.
            EXPECT_EQ(hits(*file, text), c.mfns) << c.name;
        }
    }
}

TEST(IsisInvertedFile, StaysEqualToARebuildThroughAddsUpdatesAndDeletes)
{
    QTemporaryDir dir;
    std::vector<IsisRecord> records = companies();
    const auto file = build(dir.filePath("live"), records);
    const IsisFieldSelectTable& table = file->fieldSelectTable();

    // Makes the same change to the file and to the plain list of records, which check() rebuilds
    // from. A record marked deleted gives no links, so replaceRecord() with an empty list takes
    // its old keys out.
    auto apply = [&](const IsisRecord& r) {
        std::vector<IsisLink> links;
        table.extract(r, links);
        file->replaceRecord(r.mfn, links);
        auto it = std::find_if(records.begin(), records.end(), [&](const IsisRecord& x) { return x.mfn == r.mfn; });
        if (it == records.end())
            records.push_back(r);
        else
            *it = r;
    };
    // Builds a second file from the current records and compares the whole content, keys and
    // postings. The fresh file lives only within this call, so the next step can create it under
    // the same name.
    auto check = [&](const char* step) {
        const auto fresh = build(dir.filePath("fresh"), records);
        EXPECT_EQ(file->terms(), fresh->terms()) << step;
    };

    apply(record(9, "<10>Banco Nuevo</10><998>txt</998>"));
    check("add");
    apply(record(1, "<10>Caja de Ahorros</10><14>^cLogroño</14><998>txt</998>"));
    check("update");
    // A copy, marked deleted and passed through apply(): the record stays in the list with status
    // 1, and the rebuild must skip it just as the live file does.
    IsisRecord deleted = records[1];
    deleted.status = 1;
    apply(deleted);
    check("delete");
    // removeRecord() goes past apply(), so the list has to be brought in line by hand before the
    // check.
    file->removeRecord(9);
    records.erase(std::find_if(records.begin(), records.end(), [](const IsisRecord& x) { return x.mfn == 9; }));
    check("remove");
    apply(record(10, "<10>Seguros Banco</10><998>txt</998>"));
    apply(record(3, "<10>Ventas Directas Banco</10><14>^cMadrid^p28</14><70>1</70><998>txt</998>"));
    check("re-add and unchanged update");

    // A partial inversion loads changed records over the existing postings.
    const IsisRecord changed = record(4, "<10>Ventanas Banco</10><998>txt</998>");
    *std::find_if(records.begin(), records.end(), [](const IsisRecord& x) { return x.mfn == 4; }) = changed;
    // Record 4 goes in through load() instead of replaceRecord(). Its old postings must go in the
    // same step, or the comparison with the rebuild would find keys that the record no longer has.
    IsisLinkBuffer part = linksOf(table, {changed});
    file->load(part);
    check("partial load");
    // Record 1 lost banco in its update and 9 was removed, while 4 and 10 gained it. For seguros,
    // 2 went with its deletion and 10 came in.
    EXPECT_EQ(hits(*file, "banco"), (std::vector<int>{3, 4, 10}));
    EXPECT_EQ(hits(*file, "seguros"), (std::vector<int>{7, 10}));
    EXPECT_EQ(hits(*file, "rioja"), std::vector<int>{});
}

namespace {

// The plain meaning of a query, worked out from the file's whole content:
// the reference the search's merges are held to.
struct ReferenceQuery {
    // The order counts: the random queries cast 1 to 3 to this type to get an operator, so Term
    // must stay first and the three operators must follow it.
    enum Kind { Term, Or, And, AndNot };
    Kind kind = Term;
    QString key;
    bool truncated = false;
    // Empty means that a posting of any tag counts.
    std::vector<int> tags;
    // Empty for a Term. An operator needs at least one, since postings() starts from the front
    // element; the tests give it two or more.
    std::vector<ReferenceQuery> operands;

    // Writes the query in the syntax the parser reads. Each operator gets its own parentheses, so
    // the text means the same tree whatever the precedence, for example (ALFA * BE$/(14,130)).
    QString text() const
    {
        if (kind == Term) {
            QString t = key + (truncated ? QStringLiteral("$") : QString());
            QStringList tagTexts;
            for (int tag : tags)
                tagTexts << QString::number(tag);
            return tags.empty() ? t : t + QStringLiteral("/(") + tagTexts.join(u',') + u')';
        }
        const char* op = kind == Or ? " + " : kind == And ? " * " : " ^ ";
        QStringList parts;
        for (const ReferenceQuery& q : operands)
            parts << q.text();
        return u'(' + parts.join(QLatin1String(op)) + u')';
    }

    // Scans the whole map for each term and works with sets, slow but plain. Operators take their
    // operands from left to right, each step changing the result so far.
    std::set<IsisPosting> postings(const std::map<QString, std::vector<IsisPosting>>& terms) const
    {
        std::set<IsisPosting> out;
        if (kind == Term) {
            for (const auto& [k, list] : terms)
                if (truncated ? k.startsWith(key) : k == key)
                    for (const IsisPosting& p : list)
                        if (tags.empty() || std::find(tags.begin(), tags.end(), p.tag) != tags.end())
                            out.insert(p);
            return out;
        }
        out = operands.front().postings(terms);
        for (size_t i = 1; i < operands.size(); ++i) {
            const std::set<IsisPosting> other = operands[i].postings(terms);
            std::set<int> records;
            for (const IsisPosting& p : other)
                records.insert(p.mfn);
            if (kind == Or) {
                out.insert(other.begin(), other.end());
            } else {
                // The operators compare record numbers, not single postings: these are the records
                // found on both sides, whatever the field or word.
                std::set<int> both;
                for (const IsisPosting& p : out)
                    if (records.count(p.mfn))
                        both.insert(p.mfn);
                // One condition serves both operators. With And it drops postings of records
                // outside both, with AndNot those of records inside it. Given records 1 and 2 on
                // the left and 2 and 3 on the right, And keeps 2 and AndNot keeps 1.
                std::erase_if(out, [&](const IsisPosting& p) { return (kind == And) != (both.count(p.mfn) != 0); });
                // And also takes over the right side's postings of the shared records, so the
                // result has the matching words of both operands. AndNot never adds any.
                if (kind == And)
                    for (const IsisPosting& p : other)
                        if (both.count(p.mfn))
                            out.insert(p);
            }
        }
        return out;
    }
};

} // namespace

// Or, and and and-not over keys with many postings per record, truncated
// keys and qualifiers, on a file with changed records beside it, give the
// postings their plain meaning gives: each once, in record order.
TEST(IsisInvertedFile, QueriesGiveThePostingsTheirMeaningGives)
{
    // Several words share their first letters, as alfa, alba and alto or delta and delgado do, so
    // that a truncated key often spans more than one key.
    const char* const words[] = {"alfa", "alba", "alto", "beta", "beto", "gama", "delta", "delgado", "zeta", "eta"};
    // The fixed seed gives the same records and queries on each run, so a failure can be repeated.
    std::mt19937 random(63);
    // Gives 0 to n - 1; n must be above 0, as it is the divisor.
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    // A count of 0 gives an empty text, so some records have an empty field 130. With up to 11
    // words drawn from 10, words also recur within one field.
    auto text = [&](int count) {
        QStringList t;
        for (int i = 0; i < count; ++i)
            t << QString::fromLatin1(words[below(10)]);
        return t.join(u' ');
    };
    std::vector<IsisRecord> records;
    for (int mfn = 1; mfn <= 120; ++mfn)
        records.push_back(record(mfn, QStringLiteral("<10>%1</10><14>^c%2</14><130>%3</130><130>%4</130>")
                                          .arg(text(1 + below(3)), text(1), text(below(12)), text(below(4)))));
    QTemporaryDir dir;
    const auto file = build(dir.filePath("emp"), records);
    // Changed records are kept beside the file until it is written again.
    for (int mfn : {3, 40, 41, 119}) {
        std::vector<IsisLink> links;
        file->fieldSelectTable().extract(record(mfn, QStringLiteral("<10>%1</10><130>%2</130>").arg(text(2), text(6))),
                                         links);
        file->replaceRecord(mfn, links);
    }
    // Taken after the changes, so the reference sees the replaced records with their new keys
    // only.
    const std::map<QString, std::vector<IsisPosting>> terms = file->terms();

    // Held in a std::function because the lambda calls itself. Depth 0 must return a term, which
    // ends the recursion; above it a third of the draws stop early, so the trees vary in shape.
    std::function<ReferenceQuery(int)> make = [&](int depth) {
        ReferenceQuery q;
        if (depth == 0 || below(3) == 0) {
            const QString word = QString::fromLatin1(words[below(10)]).toUpper();
            q.truncated = below(4) == 0;
            // Two or three letters are kept: DELGADO becomes DE or DEL, and DEL$ matches DELTA as
            // well.
            q.key = q.truncated ? word.left(2 + below(2)) : word;
            if (below(4) == 0)
                q.tags = below(2) ? std::vector<int>{10} : std::vector<int>{14, 130};
            return q;
        }
        // Adding 1 steps over Term, so the draw gives Or, And or AndNot, with two to four operands
        // below it.
        q.kind = ReferenceQuery::Kind(1 + below(3));
        for (int n = 2 + below(3); n > 0; --n)
            q.operands.push_back(make(depth - 1));
        return q;
    };
    std::vector<ReferenceQuery> queries;
    for (const char* w : {"ALFA", "BETA", "ZETA"}) { // a plain chain of each operator over large keys
        for (auto kind : {ReferenceQuery::Or, ReferenceQuery::And, ReferenceQuery::AndNot}) {
            ReferenceQuery q;
            q.kind = kind;
            // Nine fixed queries, three first words by three operators, come before the 400 random
            // ones, so that each operator is tried as a flat chain whatever the draw gives.
            for (const QString& k : {QString::fromLatin1(w), QStringLiteral("GAMA"), QStringLiteral("ETA")})
                q.operands.push_back(ReferenceQuery{ReferenceQuery::Term, k, false, {}, {}});
            queries.push_back(q);
        }
    }
    for (int i = 0; i < 400; ++i)
        queries.push_back(make(3));
    for (const ReferenceQuery& r : queries) {
        const std::set<IsisPosting> expected = r.postings(terms);
        IsisQuery q;
        ASSERT_TRUE(q.parse(r.text())) << r.text().toStdString();
        std::vector<IsisPosting> got;
        q.evaluate(*file, got);
        // A vector made from a set is sorted and has no duplicates, so equality here also demands
        // that the search gives each posting once and in order.
        EXPECT_EQ(got, std::vector<IsisPosting>(expected.begin(), expected.end())) << r.text().toStdString();
    }
}

// A file of thousands of keys is read in stretches near each key: every key,
// keys between and beyond them, prefixes spanning many stretches and a
// changed record find what a plain map of the keys finds.
TEST(IsisInvertedFile, ManyKeysAreFoundThroughTheFileStretchByStretch)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("many");
    std::vector<IsisRecord> records;
    std::map<QString, std::set<int>> expected;
    for (int mfn = 1; mfn <= 600; ++mfn) {
        QStringList words;
        for (int k = 0; k < 10; ++k) {
            // Four digits with leading zeros make text order equal number order. Record 300 with k
            // = 0 gives 2100, the key W2100 looked up again after the change; k = 1 gives 2713.
            const QString w = QStringLiteral("W%1").arg((mfn * 7 + k * 613) % 5000, 4, 10, QLatin1Char('0'));
            words << w;
            expected[w].insert(mfn);
        }
        records.push_back(IsisRecord{mfn, 0, {{10, words.join(QLatin1Char(' '))}}});
    }
    ASSERT_NO_FATAL_FAILURE(writeWordFile(name, records));
    int code = 1;
    auto file = IsisInvertedFile::open(name, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(file->termCount(), expected.size());

    auto expectedHits = [&](const QString& prefix) {
        // Keys with a common prefix stand together in the ordered map, so the walk can stop at the
        // first that lacks it. The set folds records that come under several keys.
        std::set<int> all;
        for (auto it = expected.lower_bound(prefix); it != expected.end() && it->first.startsWith(prefix); ++it)
            all.insert(it->second.begin(), it->second.end());
        return std::vector<int>(all.begin(), all.end());
    };
    // Counted instead of checked one by one, so a broken lookup gives one failure and not
    // thousands.
    int wrong = 0;
    for (const auto& [key, mfns] : expected)
        if (hits(*file, key) != std::vector<int>(mfns.begin(), mfns.end()))
            ++wrong;
    EXPECT_EQ(wrong, 0);
    // A sorts before the keys and X after them, W without $ is a whole key and no prefix, and
    // W00000 and W2500A fall among the keys without being one.
    for (const char* absent : {"A", "W", "W00000", "W49995", "X", "W2500A"}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(hits(*file, QString::fromLatin1(absent)), std::vector<int>{});
    }
    for (const char* prefix : {"W1", "W25", "W4999", "W"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(hits(*file, QString::fromLatin1(prefix) + u'$'), expectedHits(QString::fromLatin1(prefix)));
    }

    // A changed record: its old keys no longer find it, its new one does.
    IsisRecord changed{300, 0, {{10, QStringLiteral("W2500A")}}};
    // Keys that lose their last record stay in the map with an empty set. That does no harm to
    // expectedHits(), but the map's size is no longer the number of keys in use.
    for (auto& [key, mfns] : expected)
        mfns.erase(300);
    expected[QStringLiteral("W2500A")].insert(300);
    std::vector<IsisLink> links;
    file->fieldSelectTable().extract(changed, links);
    file->replaceRecord(300, links);
    for (const char* prefix : {"W25", "W2500A", "W"}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(hits(*file, QString::fromLatin1(prefix) + u'$'), expectedHits(QString::fromLatin1(prefix)));
    }
    // W2100 was a word of record 300 before the change, so the old posting in the file must no
    // longer count.
    EXPECT_EQ(hits(*file, QStringLiteral("W2100")), expectedHits(QStringLiteral("W2100")));
    EXPECT_EQ(hits(*file, QStringLiteral("W2500A")), std::vector<int>{300});
}

// The file is written piece by piece: a key with more postings than one
// piece, and more keys and index entries than the writer keeps in memory.
TEST(IsisInvertedFile, LargeFilesAreWrittenInPiecesAndReadBackWhole)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("large");
    std::vector<IsisRecord> records;
    std::vector<int> all;
    for (int mfn = 1; mfn <= 3000; ++mfn) {
        // Each of these keys has 45 characters, so 3,000 of them take 135,000 bytes, while TODAS
        // alone collects 3,000 postings.
        const QString own = QStringLiteral("UNICA%1").arg(mfn, 40, 10, QLatin1Char('0'));
        records.push_back(IsisRecord{mfn, 0, {{10, QStringLiteral("TODAS ") + own}}});
        all.push_back(mfn);
    }
    ASSERT_NO_FATAL_FAILURE(writeWordFile(name, records));
    int code = 1;
    auto file = IsisInvertedFile::open(name, code);
    ASSERT_EQ(code, 0);
    // 3,000 own keys and the shared TODAS.
    EXPECT_EQ(file->termCount(), 3001u);
    EXPECT_EQ(hits(*file, QStringLiteral("TODAS")), all);
    for (int mfn : {1, 1024, 1025, 2048, 3000}) {
        SCOPED_TRACE(mfn);
        EXPECT_EQ(hits(*file, QStringLiteral("UNICA%1").arg(mfn, 40, 10, QLatin1Char('0'))), std::vector<int>{mfn});
    }
    // The prefix runs over 3,000 keys of one posting each, where TODAS reads one key with as many
    // postings; both must give the same records.
    EXPECT_EQ(hits(*file, QStringLiteral("UNICA$")), all);
}

TEST(IsisInvertedFile, SavesAndReadsBackItsContent)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("emp");
    std::map<QString, std::vector<IsisPosting>> saved;
    {
        // The inner block matters: while this pointer lives, open() would hand back the same
        // object and nothing would be read from disk.
        auto file = build(name, companies());
        file->setStamp(IsisInvertedFile::Stamp{1, 2, 3, 4});
        saved = file->terms();
    } // written when let go
    int code = 1;
    auto again = IsisInvertedFile::open(name, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(again->terms(), saved);
    EXPECT_EQ(again->stamp(), (IsisInvertedFile::Stamp{1, 2, 3, 4}));
    EXPECT_EQ(again->fieldSelectTable().text(), companiesTable().text());
    EXPECT_EQ(hits(*again, "de"), std::vector<int>{}); // stop words kept too
    // Opening alone must not count as a change, or a file only read would be written again.
    EXPECT_FALSE(again->isDirty());

    int code2 = 1;
    EXPECT_EQ(IsisInvertedFile::open(name, code2), again); // one object per file
}

TEST(IsisInvertedFile, DamagedOrMissingFilesAreRefused)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("emp");
    int code = 0;
    EXPECT_EQ(IsisInvertedFile::open(name, code), nullptr);
    EXPECT_EQ(code, IsisCode::NoInvertedFile);

    // The returned pointer is dropped at the end of the statement, which writes the file; kept
    // alive, it would be what the later open() calls return.
    build(name, companies()); // written and released
    QFile f(name + ".ifp");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();
    // 4 bytes end inside the eight-byte mark at the start, and the last cut loses a single byte at
    // the end, so a file must be whole to its last byte to open.
    for (qsizetype cut : {qsizetype(4), qsizetype(60), whole.size() / 2, whole.size() - 1}) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(cut));
        f.close();
        EXPECT_EQ(IsisInvertedFile::open(name, code), nullptr) << cut;
        EXPECT_EQ(code, IsisCode::CorruptInvertedFile) << cut;
    }
    QByteArray huge = whole;
    // The last 40 bytes are the trailer, with the offset of the index at its bytes 16 to 23. Size
    // - 20 is byte 20, the fifth of that offset, so 0xff there puts the index about 255 * 2^32
    // bytes further on, past the file.
    huge[huge.size() - 20] = char(0xff); // a posting count far beyond the file
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(huge);
    f.close();
    // Which code comes back is left open; it only must not be 0.
    IsisInvertedFile::open(name, code);
    EXPECT_NE(code, 0);
}

// Files of the first version (one stream read whole) still open, and are
// written in the current form on the next save.
TEST(IsisInvertedFile, FilesOfTheFirstVersionStillOpen)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("old");
    QByteArray v1("BMIFP001");
    auto i32 = [&](qint32 v) { v1.append(reinterpret_cast<const char*>(&v), 4); };
    auto i64 = [&](qint64 v) { v1.append(reinterpret_cast<const char*>(&v), 8); };
    auto text = [&](const QString& s) {
        const QByteArray b = s.toUtf8();
        // The length counts UTF-8 bytes, not characters: ÑANDÚ has 5 characters but is stored as 7
        // bytes.
        i32(qint32(b.size()));
        v1.append(b);
    };
    // The four stamp values come right after the mark, then the table, its stop words and the
    // number of keys. Each key is its text, its posting count and four numbers per posting;
    // nothing holds offsets, so the order alone gives the meaning.
    for (qint64 v : {1, 2, 3, 4})
        i64(v);
    text(companiesTable().text());
    text(companiesTable().stopWordsText());
    i32(2);
    text("BANCO");
    i32(2);
    for (qint32 v : {1, 10, 1, 1, 3, 10, 1, 3})
        i32(v);
    // The table's own extraction drops accents, so this key shows that stored keys come back as
    // they were written.
    text("ÑANDÚ");
    i32(1);
    for (qint32 v : {5, 10, 1, 1})
        i32(v);
    QFile f(name + ".ifp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(v1);
    f.close();

    const std::map<QString, std::vector<IsisPosting>> expected = {
        {"BANCO", {{1, 10, 1, 1}, {3, 10, 1, 3}}}, {"ÑANDÚ", {{5, 10, 1, 1}}}};
    {
        int code = 1;
        auto file = IsisInvertedFile::open(name, code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(file->terms(), expected);
        EXPECT_EQ(file->stamp(), (IsisInvertedFile::Stamp{1, 2, 3, 4}));
        EXPECT_EQ(hits(*file, "banco"), (std::vector<int>{1, 3}));
        // No record was changed, yet the save must turn the file into the current form, as the
        // mark read below shows.
        EXPECT_EQ(file->save(), 0);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(8) == "BMIFP003");
    f.close();
    int code = 1;
    auto again = IsisInvertedFile::open(name, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(again->terms(), expected);
}

// Files of the second version (read in place, postings of 16 bytes) still
// open, and are written in the current (compressed) form on the next save.
TEST(IsisInvertedFile, FilesOfTheSecondVersionStillOpen)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("old2");
    QByteArray v2("BMIFP002");
    auto u32 = [&](quint32 v) { v2.append(reinterpret_cast<const char*>(&v), 4); };
    auto u64 = [&](quint64 v) { v2.append(reinterpret_cast<const char*>(&v), 8); };
    auto text = [&](const QString& s) {
        const QByteArray b = s.toUtf8();
        u32(quint32(b.size()));
        v2.append(b);
    };
    for (quint64 v : {1, 2, 3, 4})
        u64(v);
    text(companiesTable().text());
    text(companiesTable().stopWordsText());
    // Regions are found by their offset from the start of the file, so each one is noted just
    // before its bytes are added.
    const quint64 postingsAt = quint64(v2.size());
    // Three postings of four numbers, 48 bytes in all: the first two belong to BANCO and the third
    // to ÑANDÚ.
    for (qint32 v : {1, 10, 1, 1, 3, 10, 1, 3, 5, 10, 1, 1})
        u32(quint32(v));
    const quint64 keysAt = quint64(v2.size());
    const QByteArray banco = "BANCO", nandu = QString::fromUtf8("ÑANDÚ").toUtf8();
    v2.append(banco).append(nandu);
    const quint64 indexAt = quint64(v2.size());
    // An index entry takes 24 bytes: the postings' offset in the file, the key's offset within the
    // key region, the posting count and the key's length in bytes.
    u64(postingsAt), u64(0), u32(2), u32(quint32(banco.size()));
    // The second key's postings begin after two of 16 bytes, hence + 32, and its text after the 5
    // bytes of BANCO.
    u64(postingsAt + 32), u64(quint64(banco.size())), u32(1), u32(quint32(nandu.size()));
    // The trailer is the three region offsets and the number of keys, 32 bytes, and the end mark
    // makes it 40.
    u64(postingsAt), u64(keysAt), u64(indexAt), u64(2);
    v2.append("BMIFEND2");
    QFile f(name + ".ifp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(v2);
    f.close();

    const std::map<QString, std::vector<IsisPosting>> expected = {
        {"BANCO", {{1, 10, 1, 1}, {3, 10, 1, 3}}}, {QString::fromUtf8("ÑANDÚ"), {{5, 10, 1, 1}}}};
    {
        int code = 1;
        auto file = IsisInvertedFile::open(name, code);
        ASSERT_EQ(code, 0);
        EXPECT_EQ(file->terms(), expected);
        EXPECT_EQ(file->stamp(), (IsisInvertedFile::Stamp{1, 2, 3, 4}));
        EXPECT_EQ(hits(*file, "banco"), (std::vector<int>{1, 3}));
        file->removeRecord(3); // postings of a changed record no longer count
        EXPECT_EQ(hits(*file, "banco"), (std::vector<int>{1}));
        // Puts back the very posting just removed, so the saved file must equal the first content
        // although it went through two changes.
        file->replaceRecord(3, {IsisLink{"BANCO", {3, 10, 1, 3}}});
        EXPECT_EQ(file->save(), 0);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(8) == "BMIFP003");
    f.close();
    int code = 1;
    auto again = IsisInvertedFile::open(name, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(again->terms(), expected);
}

// Postings are stored as steps of the record number and small numbers of
// few bytes: every value a posting can hold comes back, and damaged bytes
// give fewer postings, never more or others.
TEST(IsisInvertedFile, CompressedPostingsComeBackExactly)
{
    const qint32 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    std::vector<IsisPosting> large;
    // Gives 28,572 postings at a constant step of 7 between records. At 16 bytes each they would
    // take 457,152 bytes; the size check below allows less than 171,432.
    for (qint32 mfn = 1; mfn < 200000; mfn += 7)
        large.push_back({mfn, 998, 1 + mfn % 3, 1 + mfn % 1000});
    // Covers no postings at all, several in one record, values on both sides of 127, and jumps
    // from the lowest to the highest 32-bit number, where the step itself no longer fits in 32
    // bits.
    const std::vector<std::vector<IsisPosting>> cases = {
        {},
        {{1, 1, 1, 1}},
        {{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 65535, 127, 128}},
        {{1, 10, 1, 1}, {1, 10, 1, 2}, {2, 70, 1, 1}, {16384, 130, 300, 70000}},
        {{lo, lo, lo, lo}, {-1, -1, -1, -1}, {hi, hi, hi, hi}}, // the extremes, even ones no table makes
        {{hi - 1, 1, 1, 1}, {hi, 1, 1, 1}},
        large,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        QByteArray bytes;
        IsisInvertedFile::encodePostings(cases[i], bytes);
        std::vector<IsisPosting> back;
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
        EXPECT_TRUE(IsisInvertedFile::decodePostings(p, p + bytes.size(), cases[i].size(), back));
        EXPECT_EQ(back, cases[i]);
        if (i == cases.size() - 1)
            EXPECT_LT(bytes.size(), qsizetype(large.size() * 6)); // against 16 bytes raw
        // No postings give no bytes, so there is no last byte to cut off.
        if (bytes.isEmpty())
            continue;
        // Cut short, or asked for more than there are: what is whole comes back.
        back.clear();
        // Without its last byte the final posting is incomplete; it must be left out whole, and
        // what came before must be an exact beginning of the list.
        EXPECT_FALSE(IsisInvertedFile::decodePostings(p, p + bytes.size() - 1, cases[i].size(), back));
        EXPECT_LT(back.size(), cases[i].size());
        EXPECT_TRUE(std::equal(back.begin(), back.end(), cases[i].begin()));
        back.clear();
        // One posting more than was stored: the call reports failure, yet the real ones are all
        // delivered.
        EXPECT_FALSE(IsisInvertedFile::decodePostings(p, p + bytes.size(), cases[i].size() + 1, back));
        EXPECT_EQ(back, cases[i]);
    }
    // Bytes that never end a number, or a number past 32 bits, are refused.
    const QByteArray endless(12, char(0xff));
    std::vector<IsisPosting> out;
    const auto* e = reinterpret_cast<const uchar*>(endless.constData());
    EXPECT_FALSE(IsisInvertedFile::decodePostings(e, e + endless.size(), 1, out));
    // Four bytes go on and 0x7f ends the number: five times seven bits make 35, too wide for a
    // 32-bit value although the bytes are well formed.
    const QByteArray wide("\xff\xff\xff\xff\x7f\x01\x01\x01", 8); // a step of 2^34
    const auto* w = reinterpret_cast<const uchar*>(wide.constData());
    EXPECT_FALSE(IsisInvertedFile::decodePostings(w, w + wide.size(), 1, out));
    EXPECT_TRUE(out.empty());
}

// The file is read in place: entries whose offsets a damage moved out of
// their regions read as empty, never outside the file.
TEST(IsisInvertedFile, DamagedEntriesReadAsEmpty)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("emp");
    build(name, companies());
    QFile f(name + ".ifp");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // The trailer has a fixed size, so it is found from the end of the file; the offset of the
    // index is at 16 in it and the number of keys at 24.
    const qint64 trailer = bytes.size() - 40;
    const qint64 index = qFromLittleEndian<qint64>(bytes.constData() + trailer + 16);
    const qint64 terms = qFromLittleEndian<qint64>(bytes.constData() + trailer + 24);
    // The first three entries are damaged in this test, so at least one whole entry must remain.
    ASSERT_GT(terms, 3);
    // The offset becomes 2^64 - 5. Adding a length of 5 or more wraps round to a small number, so
    // a bounds check that simply added the two would let it pass.
    qToLittleEndian<quint64>(~quint64(0) - 4, bytes.data() + index);             // postings of the first key
    // Entries are 24 bytes long with the count at 16, so this asks for 2,147,483,647 postings
    // where the region has far fewer.
    qToLittleEndian<quint32>(0x7fffffff, bytes.data() + index + 24 + 16);        // count of the second
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    int code = 1;
    auto file = IsisInvertedFile::open(name, code);
    // Damage inside single entries does not stop the file from opening; it shows when the entry is
    // read.
    ASSERT_EQ(code, 0);
    const auto all = file->terms();
    // The two keys without readable postings are left out of terms(), and the others remain.
    EXPECT_EQ(all.size(), size_t(terms - 2));
    EXPECT_EQ(hits(*file, "sevilla"), (std::vector<int>{4}));
    // A key moved out of its region reads as empty.
    qToLittleEndian<quint64>(quint64(1) << 40, bytes.data() + index + 48 + 8);
    // Let go before the bytes change, so the next open() reads the new ones instead of sharing
    // this object.
    file.reset();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    file = IsisInvertedFile::open(name, code);
    ASSERT_EQ(code, 0);
    // The third entry still has its postings, but its text now lies at 2^40 in the key region, so
    // it appears under the empty key.
    EXPECT_EQ(file->terms().count(QString()), 1u);
}

// Past its limit the link buffer writes sorted runs to disk; draining merges
// them with what is left in memory into exactly what one sort would give.
TEST(IsisInvertedFile, LinkBufferRunsMergeIntoOneSortedStream)
{
    IsisLinkBuffer buffer;
    std::map<QByteArray, std::set<std::tuple<int, int, int, int>>> expected;
    // Two and a half times the limit, so that runs on disk and links still in memory both take
    // part in the merge.
    const size_t total = IsisLinkBuffer::SpillPostings * 5 / 2;
    std::vector<IsisLink> links;
    for (size_t i = 0; i < total; ++i) {
        // Keys recur in every run, records arrive out of order, some twice.
        const int mfn = int((i * 7919) % 20011) + 1;
        // The factor 7919 scatters the record numbers: i = 0, 1, 2, 3 gives records 1, 7920, 15839
        // and 3747. Keys with Ñ take two bytes for that letter and sort after those with K.
        const QString key = (i % 3 == 0 ? QStringLiteral("Ñ%1") : QStringLiteral("K%1")).arg(i % 4999);
        const IsisPosting p{mfn, 10, 1, int(i % 2) + 1};
        links.push_back({key, p});
        // The set takes a repeated link once, which is what the buffer must do too.
        expected[key.toUtf8()].insert({p.mfn, p.tag, p.occ, p.cnt});
        if (links.size() == 1000) {
            buffer.add(links);
            buffer.add({links.front()}); // a duplicate
            links.clear();
        }
    }
    // The last links, fewer than 1,000, have not been added by the loop.
    buffer.add(links);
    std::vector<QByteArray> keys;
    size_t mismatches = 0;
    // The callback gets one key at a time with the postings gathered for it from the runs and from
    // memory.
    ASSERT_TRUE(buffer.drain([&](QByteArrayView key, std::vector<IsisPosting>& postings) {
        keys.push_back(key.toByteArray());
        std::set<std::tuple<int, int, int, int>> got;
        for (const IsisPosting& p : postings)
            got.insert({p.mfn, p.tag, p.occ, p.cnt});
        // The set would hide a posting delivered twice, so its size is compared with the list's;
        // the order is checked on the list itself.
        if (got != expected[key.toByteArray()] || got.size() != postings.size()
            || !std::is_sorted(postings.begin(), postings.end()))
            ++mismatches;
    }));
    EXPECT_EQ(mismatches, 0u);
    // Together with the order below this shows that no key is missing and none came in two parts,
    // as would happen if runs were handed on without merging.
    EXPECT_EQ(keys.size(), expected.size());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())); // byte order
    EXPECT_TRUE(buffer.isEmpty());
}
