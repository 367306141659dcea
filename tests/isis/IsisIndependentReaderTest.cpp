/*
 * Builds a master file through the engine, runs a Perl script over it as a second reader and
 * compares the two results. The map of expected records is changed along with each write, update
 * and deletion, so it stays the reference for the final comparison. The script's printed lines are
 * parsed into the same shape.
 */
#include "IsisTestSupport.h"

#include "platform/isis/IsisEngine.h"

#include <QProcess>
#include <algorithm>
#include <map>
#include "TestPaths.h"

namespace {

// What the reader saw: per record number, its occurrences sorted by tag (the
// reader gives each tag's occurrences in order but not the tags' order).
using Seen = std::map<int, std::vector<IsisField>>;

// The sort must be stable: the two occurrences of tag 52 written below have to keep their record
// order, as vectors are compared position by position.
std::vector<IsisField> byTag(std::vector<IsisField> fields)
{
    std::stable_sort(fields.begin(), fields.end(), [](const IsisField& a, const IsisField& b) { return a.tag < b.tag; });
    return fields;
}

} // namespace

TEST_F(IsisFixture, AnIndependentReaderReadsOurMasterFile)
{
    std::map<int, std::vector<IsisField>> written;
    for (int i = 1; i <= 300; ++i) {
        std::vector<IsisField> fields = {
            {10, QStringLiteral("^nAnn %1^aSmith").arg(i)},
            {52, QStringLiteral("^aVentas^cPondril^jjefe de área^eañadió €%1").arg(i)},
            {20, "^tcasa^z555"},
            {52, QString(i * 7 % 900 + 1, QChar(u'x'))},
        };
        // 1500 times "ü" is 3000 bytes of UTF-8, more than a 512-byte block holds.
        if (i % 50 == 0)  // records that span blocks
            fields.push_back({66, QString(1500, QChar(u'ü'))});
        written[writeNew(fields)] = byTag(fields);
    }
    // Updates move records to the end of the file; a deleted one disappears.
    for (int mfn : {1, 128, 200}) {
        ASSERT_EQ(IsisRecRead(space, 0, mfn), 0);
        ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d20a20#^tmóvil^z666#"), 0);
        ASSERT_EQ(IsisRecWrite(space, 0), 0);
        written[mfn] = byTag(IsisEngine::shelfRecord(space, 0)->fields);
    }
    ASSERT_EQ(IsisRecRead(space, 0, 7), 0);
    IsisEngine::shelfRecord(space, 0)->status = 1;
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    written.erase(7);

    QProcess perl;
    perl.start("perl", {QStringLiteral(BM_TEST_DATA_DIR "/read_isis.pl"), base});
    ASSERT_TRUE(perl.waitForFinished(60000));
    const QByteArray err = perl.readAllStandardError();
    ASSERT_EQ(perl.exitCode(), 0) << err.constData();
    EXPECT_TRUE(err.isEmpty()) << err.constData();

    Seen seen;
    int count = 0;
    std::vector<int> deleted;
    // Field data arrives as hex, so a tab or line break in it cannot split a line. The empty piece
    // after the last newline has one part and matches no branch.
    for (const QByteArray& line : perl.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 2 && parts[0] == "count")
            count = parts[1].toInt();
        else if (parts.size() == 2 && parts[1] == "deleted")
            deleted.push_back(parts[0].toInt());
        else if (parts.size() == 3)
            seen[parts[0].toInt()].push_back({parts[1].toInt(), QString::fromUtf8(QByteArray::fromHex(parts[2]))});
    }
    EXPECT_EQ(count, 300);
    EXPECT_EQ(deleted, std::vector<int>{7});
    ASSERT_EQ(seen.size(), written.size());
    // The size check above has to come first: seen[mfn] adds an empty entry for a missing record,
    // and this loop would not visit an extra one.
    for (const auto& [mfn, fields] : written)
        EXPECT_EQ(seen[mfn], fields) << "record " << mfn;
}
