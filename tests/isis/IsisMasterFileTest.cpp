#include "IsisTestSupport.h"
#include "TestFiles.h"

#include "core/GSafeFile.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisEngine.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisMstLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>
#include <climits>
#include <cstdio>
#include <functional>
#include <set>

namespace {

void put32(QByteArray& b, int at, qint32 v) { qToLittleEndian<qint32>(v, b.data() + at); }
void put16(QByteArray& b, int at, qint16 v) { qToLittleEndian<qint16>(v, b.data() + at); }
qint32 get32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }
qint16 get16(const QByteArray& b, int at) { return qFromLittleEndian<qint16>(b.constData() + at); }

const std::vector<IsisField> firstFields = {{10, "^nAnn^aSmith"}, {20, "^tcasa^z555"}};
const std::vector<IsisField> secondFields = {{24, "ann@example.com"}};

} // namespace

class IsisFiles : public IsisFixture {
protected:
    void SetUp() override
    {
        IsisFixture::SetUp();
        writeNew(firstFields);
        writeNew(secondFields);
    }
    void TearDown() override
    {
        IsisMasterFile::setCrashPoint(IsisMasterFile::CrashPoint::None);
        IsisFixture::TearDown();
    }
    QString mst() const { return base + ".mst"; }
    QString xrf() const { return base + ".xrf"; }

    // Binds the files anew in a fresh space (as the next run of the program would).
    int reopen()
    {
        const int s = IsisSpaNew(app);
        IsisSpaRecShelves(s, 2);
        const int rc = IsisSpaMf(s, base);
        fresh = s;
        return rc;
    }
    std::vector<IsisField> fieldsRead(int mfn, int* rc = nullptr)
    {
        const int r = IsisRecRead(fresh, 0, mfn);
        if (rc)
            *rc = r;
        return r == 0 ? IsisEngine::shelfRecord(fresh, 0)->fields : std::vector<IsisField>{};
    }
    int fresh = 0;
};

TEST_F(IsisFiles, LayoutIsTheClassicOne)
{
    const QByteArray m = TestFiles::read(mst());
    const QByteArray x = TestFiles::read(xrf());
    ASSERT_EQ(m.size() % 512, 0);
    ASSERT_EQ(x.size(), 512);
    EXPECT_EQ(get32(m, 0), 0);          // CTLMFN
    EXPECT_EQ(get32(m, 4), 3);          // NXTMFN
    EXPECT_EQ(get32(x, 0), -1);         // the only cross-reference block is the last
    const qint32 p1 = get32(x, 4);
    EXPECT_EQ(p1, 1 * 2048 + 64 + 1024);   // block 1, offset 64, new record not yet inverted
    // Record 1: leader, directory, data.
    EXPECT_EQ(get32(m, 64), 1);
    EXPECT_EQ(get16(m, 76), 18 + 6 * 2);   // BASE
    EXPECT_EQ(get16(m, 78), 2);            // NVF
    EXPECT_EQ(get16(m, 80), 0);            // STATUS
    EXPECT_EQ(get16(m, 82), 10);           // first TAG
    EXPECT_EQ(m.mid(64 + 30, 12), "^nAnn^aSmith");
    const int mfrl = get16(m, 68);
    EXPECT_EQ(mfrl % 2, 0);
    EXPECT_EQ(mfrl, 30 + 12 + 11 + 1);

    // An update appends a copy that names the old one and re-points.
    ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
    ASSERT_EQ(IsisRecFieldUpdate(space, 0, "a30#x#"), 0);
    IsisEngine::shelfRecord(space, 0)->status = 1;
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    const QByteArray m2 = TestFiles::read(mst());
    const qint32 p1b = get32(TestFiles::read(xrf()), 4);
    EXPECT_LT(p1b, 0);                                   // logically deleted
    EXPECT_EQ(-p1b & 1024, 1024);                        // still never inverted
    EXPECT_EQ(get16(m2, 68), -mfrl);                     // old copy marked superseded
    const int at = ((-p1b >> 11) - 1) * 512 + (-p1b & 511);
    EXPECT_GT(at, 64);
    EXPECT_EQ(at % 2, 0);
    EXPECT_LT(at % 512, 500);
    EXPECT_EQ(get32(m2, at), 1);
    EXPECT_EQ(get16(m2, at + 16), 1);                    // STATUS
}

TEST_F(IsisFiles, CrossReferenceGrowsPast127Records)
{
    for (int i = 3; i <= 300; ++i)
        writeNew({{1, QString::number(i)}});
    const QByteArray x = TestFiles::read(xrf());
    ASSERT_EQ(x.size(), 3 * 512);
    EXPECT_EQ(get32(x, 0), 1);
    EXPECT_EQ(get32(x, 512), 2);
    EXPECT_EQ(get32(x, 1024), -3);
    ASSERT_EQ(reopen(), 0);
    for (int mfn : {127, 128, 254, 255, 300})
        EXPECT_EQ(fieldsRead(mfn), (std::vector<IsisField>{{1, QString::number(mfn)}})) << mfn;
}

TEST_F(IsisFiles, ACrashDuringAWriteLeavesThePreviousRecordWhole)
{
    using CP = IsisMasterFile::CrashPoint;
    std::set<int> written = {1, 2};
    for (CP point : {CP::HalfCopy, CP::BeforeControl, CP::BeforePointer}) {
        SCOPED_TRACE(int(point));
        // An update of record 1 and a new record, both cut short.
        ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
        ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d*a10#changed#"), 0);
        IsisMasterFile::setCrashPoint(point);
        EXPECT_EQ(IsisRecWrite(space, 0), IsisCode::IoError);
        ASSERT_EQ(IsisRecDummy(space, 1), 0);
        ASSERT_EQ(IsisRecFieldAppend(space, 1, 10, "never"), 0);
        EXPECT_EQ(IsisRecWrite(space, 1), IsisCode::IoError);
        IsisMasterFile::setCrashPoint(CP::None);

        ASSERT_EQ(reopen(), 0);
        EXPECT_EQ(fieldsRead(1), firstFields);
        EXPECT_EQ(fieldsRead(2), secondFields);
        int rc = 0;
        const int next = IsisRecNew(fresh, 1);
        for (int mfn = 3; mfn < next; ++mfn) {  // a new record whose pointer never came reads as absent
            if (written.count(mfn) == 0) {
                EXPECT_TRUE(fieldsRead(mfn, &rc).empty());
                EXPECT_EQ(rc, IsisCode::RecordAbsent);
            }
        }
        // The file goes on working.
        ASSERT_EQ(IsisRecFieldAppend(fresh, 1, 11, "after"), 0);
        ASSERT_EQ(IsisRecWrite(fresh, 1), 0);
        EXPECT_EQ(fieldsRead(next), (std::vector<IsisField>{{11, "after"}}));
        written.insert(next);
        EXPECT_EQ(fieldsRead(1), firstFields);
    }
}

TEST_F(IsisFiles, ATornCrossReferenceBlockIsWrittenAgain)
{
    for (int i = 3; i <= 127; ++i)
        writeNew({{1, "x"}});
    // Record 128 needs a second block; a crash left only part of it.
    QByteArray x = TestFiles::read(xrf());
    x.append(100, '\0');
    ASSERT_TRUE(TestFiles::write(xrf(), x));
    ASSERT_EQ(reopen(), 0);
    EXPECT_EQ(IsisRecNew(fresh, 1), 128);
    ASSERT_EQ(IsisRecFieldAppend(fresh, 1, 1, "128"), 0);
    ASSERT_EQ(IsisRecWrite(fresh, 1), 0);
    EXPECT_EQ(TestFiles::read(xrf()).size(), 1024);
    EXPECT_EQ(fieldsRead(128), (std::vector<IsisField>{{1, "128"}}));
    EXPECT_EQ(fieldsRead(1), firstFields);
}

// A crash may leave the control record counting records whose cross-reference
// block was never written: such a file opens, and the next write grows the
// cross-reference file by that one block only.
TEST_F(IsisFiles, ANextNumberOneBlockAheadGrowsTheCrossReferenceByOneBlock)
{
    QByteArray m = TestFiles::read(mst());
    put32(m, 4, 255);
    ASSERT_TRUE(TestFiles::write(mst(), m));
    ASSERT_EQ(reopen(), 0);
    EXPECT_EQ(IsisRecNew(fresh, 1), 255);
    ASSERT_EQ(IsisRecFieldAppend(fresh, 1, 1, "x"), 0);
    ASSERT_EQ(IsisRecWrite(fresh, 1), 0);
    EXPECT_EQ(TestFiles::read(xrf()).size(), 3 * 512);
    EXPECT_EQ(fieldsRead(255), (std::vector<IsisField>{{1, "x"}}));
    EXPECT_EQ(fieldsRead(1), firstFields);
    EXPECT_EQ(fieldsRead(100, nullptr), std::vector<IsisField>{});
}

// A record's field bytes are what QString::toUtf8 makes of each text, so
// that files stay byte for byte as they were: accents, characters beyond
// 16 bits, and a lone surrogate (written '?').
TEST(IsisMstLayout, FieldBytesAreTheUtf8QtWrites)
{
    const QString texts[] = {
        QStringLiteral("plain"),
        QStringLiteral("ñandú, 3.º B, 10 €"),
        QString::fromUtf16(u"emoji \U0001F600 end"),
        QString::fromUtf16(u"\xD800 lone high"),
        QString::fromUtf16(u"lone low \xDC00"),
        QString::fromUtf16(u"high at the end \xD83D"),
        QString(),
    };
    IsisRecord r;
    QByteArray expected;
    for (const QString& t : texts) {
        r.fields.push_back({int(r.fields.size()) + 1, t});
        expected += t.toUtf8();
    }
    const QByteArray b = IsisMstLayout::encodeRecord(r, 1, 0, 0);
    IsisMstLayout::Leader l;
    ASSERT_EQ(IsisMstLayout::decodeLeader(b.constData(), b.size(), l), IsisCode::Ok);
    EXPECT_EQ(b.mid(l.base, expected.size()), expected);
    EXPECT_EQ(l.mfrl, b.size());
}

// Databases of DOS-era tools name their files in upper case.
TEST_F(IsisFiles, FilesWithUpperCaseExtensionsAreFound)
{
    const struct {
        const char* mstExt;
        const char* xrfExt;
    } cases[] = {{"MST", "XRF"}, {"Mst", "xRf"}, {"mst", "XRF"}};
    QString mstNow = mst(), xrfNow = xrf();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mstExt);
        const QString m = base + "." + c.mstExt, x = base + "." + c.xrfExt;
        ASSERT_TRUE(QFile::rename(mstNow, m));
        ASSERT_TRUE(QFile::rename(xrfNow, x));
        mstNow = m;
        xrfNow = x;
        ASSERT_EQ(reopen(), 0);
        EXPECT_EQ(fieldsRead(1), firstFields);
        ASSERT_EQ(IsisRecRead(fresh, 0, 2), 0);
        ASSERT_EQ(IsisRecFieldAppend(fresh, 0, 30, c.mstExt), 0);
        ASSERT_EQ(IsisRecWrite(fresh, 0), 0);
        EXPECT_EQ(fieldsRead(2).back(), (IsisField{30, c.mstExt}));
        // Written in place: no second pair of files appears.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        IsisSpaDelete(fresh);
    }
}

// A batch writes its records at once and syncs at its end: the batch's own
// space reads them at once, other readers after the end, and a crash before
// the end leaves every record as it was before the batch.
TEST_F(IsisFiles, ABatchIsSeenWholeAtItsEndAndACrashLeavesTheRecordsBefore)
{
    using CP = IsisMasterFile::CrashPoint;
    for (bool crash : {true, false}) {
        SCOPED_TRACE(crash ? "crash" : "commit");
        ASSERT_EQ(IsisSpaBatchBegin(space), 0);
        ASSERT_EQ(IsisSpaBatchBegin(space), 0); // batches nest
        const int first = IsisRecNew(space, 1);
        for (int i = 0; i < 300; ++i)
            writeNew({{1, QString::number(i)}}, 1);
        ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
        ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d*a10#cambiado#"), 0);
        ASSERT_EQ(IsisRecWrite(space, 0), 0);
        ASSERT_EQ(IsisRecRead(space, 0, first + 5), 0); // written in this batch, updated in it
        ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d*a1#otra vez#"), 0);
        ASSERT_EQ(IsisRecWrite(space, 0), 0);
        EXPECT_EQ(IsisSpaBatchEnd(space), 0);  // the inner one: nothing yet

        // The batch's space sees its records; another reader does not yet.
        EXPECT_EQ(field(1, 1), QStringLiteral("otra vez"));
        ASSERT_EQ(IsisRecRead(space, 0, first + 299), 0);
        EXPECT_EQ(field(1, 1), QStringLiteral("299"));
        ASSERT_EQ(reopen(), 0);
        int rc = 0;
        fieldsRead(first, &rc);
        EXPECT_EQ(rc, IsisCode::BadMfn);
        EXPECT_EQ(fieldsRead(1), firstFields);

        if (crash)
            IsisMasterFile::setCrashPoint(CP::BeforePointer);
        EXPECT_EQ(IsisSpaBatchEnd(space), crash ? IsisCode::IoError : 0);
        IsisMasterFile::setCrashPoint(CP::None);
        ASSERT_EQ(reopen(), 0);
        if (crash) {
            EXPECT_EQ(fieldsRead(1), firstFields);
            fieldsRead(first, &rc);
            EXPECT_EQ(rc, IsisCode::RecordAbsent);
            continue;
        }
        EXPECT_EQ(fieldsRead(1), (std::vector<IsisField>{{10, "cambiado"}}));
        EXPECT_EQ(fieldsRead(first + 5), (std::vector<IsisField>{{1, "otra vez"}}));
        for (int i : {0, 126, 127, 299})
            EXPECT_EQ(fieldsRead(first + i), (std::vector<IsisField>{{1, QString::number(i)}})) << i;
        EXPECT_EQ(IsisRecNew(fresh, 1), first + 300);
    }
}

// A batch's pointers reach the cross-reference file in pieces of some
// sixteen thousand records: every record of a load larger than a piece reads
// back, whether it came in order or was an update before, among or after the
// new ones.
TEST_F(IsisFiles, ALargeBatchPointsAtEveryRecord)
{
    ASSERT_EQ(IsisSpaBatchBegin(space), 0);
    auto update = [&](int mfn, const QString& text) {
        ASSERT_EQ(IsisRecRead(space, 0, mfn), 0);
        ASSERT_EQ(IsisRecFieldUpdate(space, 0, QStringLiteral("d*a1#%1#").arg(text)), 0);
        ASSERT_EQ(IsisRecWrite(space, 0), 0);
    };
    update(1, QStringLiteral("primero")); // before the new records, which do not follow it
    const int count = 40000;
    const int first = IsisRecNew(space, 0);
    for (int i = 0; i < count; ++i)
        writeNew({{1, QString::number(i)}});
    update(2, QStringLiteral("segundo"));
    update(first + 20000, QStringLiteral("cambiado"));
    ASSERT_EQ(IsisSpaBatchEnd(space), 0);

    ASSERT_EQ(reopen(), 0);
    EXPECT_EQ(IsisMasterFile(base).check(), IsisCode::Ok);
    EXPECT_EQ(fieldsRead(1), (std::vector<IsisField>{{1, "primero"}}));
    EXPECT_EQ(fieldsRead(2), (std::vector<IsisField>{{1, "segundo"}}));
    EXPECT_EQ(fieldsRead(first + 20000), (std::vector<IsisField>{{1, "cambiado"}}));
    for (int i : {0, 126, 127, 16255, 16256, 16257, 32511, 32512, count - 1})
        EXPECT_EQ(fieldsRead(first + i), (std::vector<IsisField>{{1, QString::number(i)}})) << i;
    EXPECT_EQ(IsisRecNew(fresh, 0), first + count);
}

// Files replaced under their names while a batch runs: its end fails and
// the replacement is left as it was.
TEST_F(IsisFiles, ABatchWhoseFilesAreReplacedMeanwhileFailsAtItsEnd)
{
    ASSERT_EQ(IsisSpaBatchBegin(space), 0);
    writeNew({{1, "uno"}});
    for (const QString& name : {mst(), xrf()}) {
        ASSERT_TRUE(QFile::copy(name, name + ".copy"));
        ASSERT_TRUE(QFile::remove(name));
        ASSERT_TRUE(QFile::rename(name + ".copy", name));
    }
    writeNew({{1, "dos"}});
    EXPECT_EQ(IsisSpaBatchEnd(space), IsisCode::IoError);
    ASSERT_EQ(reopen(), 0);
    EXPECT_EQ(fieldsRead(1), firstFields);
    int rc = 0;
    fieldsRead(3, &rc);
    EXPECT_EQ(rc, IsisCode::BadMfn);
}

// A durable write syncs the master file once; its pointer reaches the disk
// later. The files as a power loss may leave them (the master file whole, the
// cross-reference file missing the latest pointers, perhaps the last copy
// torn) read, once opened again, every acknowledged write, and a torn copy's
// record as before it.
TEST_F(IsisFiles, APowerLossKeepsEveryAcknowledgedWrite)
{
    const QByteArray xrfAfterFirstTwo = TestFiles::read(xrf());
    ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
    ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d*a10#changed#"), 0);
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    ASSERT_EQ(IsisRecRead(space, 0, 2), 0);
    IsisEngine::shelfRecord(space, 0)->status = 1;
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    for (int i = 3; i <= 130; ++i) // the cross-reference file grows a block on the way
        writeNew({{30, QString::number(i)}});
    const QByteArray m = TestFiles::read(mst());
    ASSERT_EQ(m.mid(32, 4), "BMpw");   // the open stretch, in the control record's padding
    const qint64 lastAt = qFromLittleEndian<qint64>(m.constData() + 44);
    const qint32 lastLength = get32(m, 52);
    ASSERT_EQ(get32(m, int(lastAt)), 130);

    const struct {
        const char* what;
        QByteArray xrf;
        bool tornLast;
    } cases[] = {
        {"every pointer lost", IsisMstLayout::xrfBlock(1, true), false},
        {"the pointers of the first writes kept", xrfAfterFirstTwo, false},
        {"the last copy torn", IsisMstLayout::xrfBlock(1, true), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir crashed;
        QByteArray mAfter = m;
        if (c.tornLast)
            mAfter.replace(int(lastAt + lastLength / 2), lastLength / 2, QByteArray(lastLength / 2, '\0'));
        ASSERT_TRUE(TestFiles::write(crashed.filePath("db.mst"), mAfter));
        ASSERT_TRUE(TestFiles::write(crashed.filePath("db.xrf"), c.xrf));
        const int s = IsisSpaNew(app);
        ASSERT_EQ(IsisSpaMf(s, crashed.filePath("db")), 0);
        ASSERT_EQ(IsisRecRead(s, 0, 1), 0);
        EXPECT_EQ(IsisEngine::shelfRecord(s, 0)->fields, (std::vector<IsisField>{{10, "changed"}}));
        ASSERT_EQ(IsisRecRead(s, 0, 2), 0);
        EXPECT_EQ(IsisEngine::shelfRecord(s, 0)->status, 1);
        for (int mfn : {3, 127, 128, 129}) {
            EXPECT_EQ(IsisRecRead(s, 0, mfn), 0) << mfn;
            EXPECT_EQ(IsisEngine::shelfRecord(s, 0)->fields, (std::vector<IsisField>{{30, QString::number(mfn)}}));
        }
        EXPECT_EQ(IsisRecRead(s, 0, 130), c.tornLast ? IsisCode::RecordAbsent : 0);
        IsisSpaDelete(s);
        // Mended on disk: the mark is gone and the pointers are in the cross-reference file.
        const QByteArray mended = TestFiles::read(crashed.filePath("db.mst"));
        EXPECT_EQ(mended.mid(32, 32), QByteArray(32, '\0'));
        const QByteArray x = TestFiles::read(crashed.filePath("db.xrf"));
        ASSERT_EQ(x.size(), 2 * 512);
        EXPECT_EQ(get32(x, 4) & 1024, 1024); // record 1: never inverted
        EXPECT_LT(get32(x, 8), 0);           // record 2: logically deleted
        EXPECT_EQ(get32(x, 512 + 12), c.tornLast ? 0 : get32(TestFiles::read(xrf()), 512 + 12)); // record 130
    }

    // Closing syncs the pointers and clears the mark, leaving the master
    // file's modification time as the last write left it.
    const QDateTime written = QFileInfo(mst()).fileTime(QFileDevice::FileModificationTime);
    IsisSpaDelete(space);
    EXPECT_EQ(TestFiles::read(mst()).mid(32, 32), QByteArray(32, '\0'));
    EXPECT_EQ(QFileInfo(mst()).fileTime(QFileDevice::FileModificationTime), written);
}

struct DamageCase {
    const char* what;
    std::function<void(QByteArray& mst, QByteArray& xrf)> damage;
    int bind;     // IsisSpaMf
    int read1;    // IsisRecRead of record 1 (when bound)
    int read2;
};

TEST_F(IsisFiles, DamagedOrForeignFilesGiveErrorCodes)
{
    const int C = IsisCode::CorruptFile;
    const DamageCase cases[] = {
        {"empty master file", [](QByteArray& m, QByteArray&) { m.clear(); }, C, C, C},
        {"master file shorter than its control record", [](QByteArray& m, QByteArray&) { m.truncate(40); }, C, C, C},
        {"master file cut inside record 2", [](QByteArray& m, QByteArray&) { m.truncate(130); }, C, C, C},
        {"CTLMFN not 0", [](QByteArray& m, QByteArray&) { put32(m, 0, 7); }, C, C, C},
        {"NXTMFN 0", [](QByteArray& m, QByteArray&) { put32(m, 4, 0); }, C, C, C},
        {"NXTMFN negative", [](QByteArray& m, QByteArray&) { put32(m, 4, -5); }, C, C, C},
        // The cross-reference file would have to grow by gigabytes at once.
        {"NXTMFN far past the cross-reference file", [](QByteArray& m, QByteArray&) { put32(m, 4, 0x7ffffff0); }, C, C, C},
        {"NXTMFN the largest integer", [](QByteArray& m, QByteArray&) { put32(m, 4, INT_MAX); }, C, C, C},
        {"NXTMFN two blocks past the cross-reference file", [](QByteArray& m, QByteArray&) { put32(m, 4, 256); }, C, C, C},
        {"NXTMFP 0", [](QByteArray& m, QByteArray&) { put16(m, 12, 0); }, C, C, C},
        {"NXTMFP past the block", [](QByteArray& m, QByteArray&) { put16(m, 12, 600); }, C, C, C},
        {"NXTMFB past the end", [](QByteArray& m, QByteArray&) { put32(m, 8, 999999); }, C, C, C},
        {"NXTMFB negative", [](QByteArray& m, QByteArray&) { put32(m, 8, INT_MIN); }, C, C, C},
        {"foreign file", [](QByteArray& m, QByteArray&) { m = QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(600, 'z'); }, C, C, C},
        {"pointer past the end", [](QByteArray&, QByteArray& x) { put32(x, 4, 900 * 2048 + 64); }, 0, C, 0},
        {"pointer with odd offset", [](QByteArray&, QByteArray& x) { put32(x, 4, 2048 + 65); }, 0, C, 0},
        {"pointer into the control record", [](QByteArray&, QByteArray& x) { put32(x, 4, 2048 + 10); }, 0, C, 0},
        {"pointer to block 0", [](QByteArray&, QByteArray& x) { put32(x, 4, 100); }, 0, C, 0},
        {"pointer of the lowest integer", [](QByteArray&, QByteArray& x) { put32(x, 4, INT_MIN); }, 0, C, 0},
        {"pointer to another record", [](QByteArray&, QByteArray& x) { put32(x, 4, get32(x, 8)); }, 0, C, 0},
        {"null pointer", [](QByteArray&, QByteArray& x) { put32(x, 4, 0); }, 0, IsisCode::RecordAbsent, 0},
        {"physically deleted", [](QByteArray&, QByteArray& x) { put32(x, 4, -2048); }, 0, IsisCode::RecordAbsent, 0},
        {"empty cross-reference file", [](QByteArray&, QByteArray& x) { x.clear(); }, 0, IsisCode::RecordAbsent, IsisCode::RecordAbsent},
        {"BASE not 18 + 6 * NVF", [](QByteArray& m, QByteArray&) { put16(m, 76, 40); }, 0, C, 0},
        {"NVF negative", [](QByteArray& m, QByteArray&) { put16(m, 78, -1); put16(m, 76, 12); }, 0, C, 0},
        {"NVF far too large", [](QByteArray& m, QByteArray&) { put16(m, 78, 30000); put16(m, 76, qint16(18 + 6 * 30000)); }, 0, C, 0},
        {"MFRL below BASE", [](QByteArray& m, QByteArray&) { put16(m, 68, 20); }, 0, C, 0},
        {"MFRL past the end", [](QByteArray& m, QByteArray&) { put16(m, 68, 30000); }, 0, C, 0},
        {"field past MFRL", [](QByteArray& m, QByteArray&) { put16(m, 86, 5000); }, 0, C, 0},
        {"second field past MFRL", [](QByteArray& m, QByteArray&) { put16(m, 92, 5000); }, 0, C, 0},
        {"field position past MFRL", [](QByteArray& m, QByteArray&) { put16(m, 84, 65535); }, 0, C, 0},
        {"unknown STATUS", [](QByteArray& m, QByteArray&) { put16(m, 80, 7); }, 0, C, 0},
        {"wide leader with absurd lengths",
         [](QByteArray& m, QByteArray&) {
             put16(m, 68, 0); put16(m, 76, 0); put16(m, 78, 0);
             put32(m, 82, INT_MAX); put32(m, 86, 30 + 10 * 200000000); put32(m, 90, 200000000);
         }, 0, C, 0},
        // Sound in itself but longer than the file: refused before any room is made for it.
        {"wide leader longer than the file",
         [](QByteArray& m, QByteArray&) {
             put16(m, 68, 0); put16(m, 76, 0); put16(m, 78, 0);
             put32(m, 82, INT_MAX - 1); put32(m, 86, 30); put32(m, 90, 0);
         }, 0, C, 0},
    };
    const QByteArray goodMst = TestFiles::read(mst());
    const QByteArray goodXrf = TestFiles::read(xrf());
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray m = goodMst, x = goodXrf;
        c.damage(m, x);
        ASSERT_TRUE(TestFiles::write(mst(), m));
        ASSERT_TRUE(TestFiles::write(xrf(), x));
        EXPECT_EQ(reopen(), c.bind);
        // A read that fails leaves the shelf's record as it was.
        ASSERT_EQ(IsisRecDummy(fresh, 0), 0);
        ASSERT_EQ(IsisRecFieldAppend(fresh, 0, 5, "antes"), 0);
        const IsisRecord before = *IsisEngine::shelfRecord(fresh, 0);
        int rc = 0;
        fieldsRead(1, &rc);
        EXPECT_EQ(rc, c.read1);
        if (rc != 0) {
            EXPECT_EQ(IsisEngine::shelfRecord(fresh, 0)->fields, before.fields);
            EXPECT_EQ(IsisEngine::shelfRecord(fresh, 0)->mfn, before.mfn);
        }
        fieldsRead(2, &rc);
        EXPECT_EQ(rc, c.read2);
        IsisSpaDelete(fresh);
    }
}

// A space that has read the files sees at once what another space writes
// after: an update, a record that makes the master file outgrow what the
// reader took in, and records that grow the cross-reference file.
TEST_F(IsisFiles, AReadingSpaceSeesOtherSpacesWritesAtOnce)
{
    ASSERT_EQ(reopen(), 0);
    ASSERT_EQ(fieldsRead(1), firstFields);
    ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
    ASSERT_EQ(IsisRecFieldUpdate(space, 0, "d*a10#cambiado#"), 0);
    ASSERT_EQ(IsisRecWrite(space, 0), 0);
    EXPECT_EQ(fieldsRead(1), (std::vector<IsisField>{{10, "cambiado"}}));

    const std::vector<IsisField> large = {{52, QString(800000, QChar(u'é'))}}; // 1.6 MB
    const int big = writeNew(large);
    EXPECT_EQ(fieldsRead(big), large);
    int last = 0;
    for (int i = 0; i < 130; ++i)
        last = writeNew({{30, QString::number(i)}});
    EXPECT_EQ(fieldsRead(last), (std::vector<IsisField>{{30, "129"}}));
    EXPECT_EQ(fieldsRead(2), secondFields);
}

// Another program may cut a file short in place (a copy over it, say) while
// a space reads it: the read gives an error code, never a crash, and the
// file reads again once it is whole.
TEST_F(IsisFiles, AFileCutShortUnderAReaderGivesAnErrorCodeUntilItIsWholeAgain)
{
    const struct {
        const char* file;
        int read;
    } cases[] = {{"mst", IsisCode::CorruptFile}, {"xrf", IsisCode::RecordAbsent}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = base + "." + c.file;
        const QByteArray whole = TestFiles::read(name);
        ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
        QFile cut(name);
        ASSERT_TRUE(cut.resize(0));
        EXPECT_EQ(IsisRecRead(space, 0, 1), c.read);
        EXPECT_EQ(IsisRecRead(space, 0, 2), c.read);
        ASSERT_TRUE(TestFiles::write(name, whole));
        ASSERT_EQ(IsisRecRead(space, 0, 2), 0);
        EXPECT_EQ(IsisEngine::shelfRecord(space, 0)->fields, secondFields);
    }
}

// Files put in place of the open ones are opened again: at once when this
// process put them there with its safe writer, within a few milliseconds when
// another program renamed them there.
TEST_F(IsisFiles, FilesPutInPlaceOfTheOpenOnesAreOpenedAgain)
{
    const struct {
        const char* what;
        bool ours;
    } cases[] = {{"our safe writer", true}, {"another program", false}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pair that takes their place, made in a folder of its own.
        const QString text = QStringLiteral("otra base %1").arg(++round);
        const QString other = dir.filePath(QStringLiteral("other%1/db").arg(round));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
        const int s = IsisSpaNew(app);
        ASSERT_EQ(IsisSpaMf(s, other), IsisCode::NoMasterFile);
        ASSERT_EQ(IsisSpaMfCreate(s), 0);
        ASSERT_EQ(IsisRecNew(s, 0), 1);
        ASSERT_EQ(IsisRecFieldAppend(s, 0, 10, text), 0);
        ASSERT_EQ(IsisRecWrite(s, 0), 0);
        IsisSpaDelete(s);

        ASSERT_EQ(IsisRecRead(space, 0, 1), 0);
        for (const char* ext : {".xrf", ".mst"}) {   // as a restore puts them
            if (c.ours)
                ASSERT_TRUE(GSafeFile::copy(other + ext, base + ext));
            else
                ASSERT_EQ(std::rename(QFile::encodeName(other + ext).constData(),
                                      QFile::encodeName(base + ext).constData()), 0);
        }
        const std::vector<IsisField> expected = {{10, text}};
        const auto seen = [&] {
            return IsisRecRead(space, 0, 1) == 0 && IsisEngine::shelfRecord(space, 0)->fields == expected;
        };
        if (!c.ours) {
            QElapsedTimer waited;
            waited.start();
            while (!seen() && waited.elapsed() < 5000)
                QThread::msleep(1);
        }
        EXPECT_TRUE(seen());
        EXPECT_EQ(IsisRecRead(space, 0, 2), IsisCode::BadMfn);
    }
}

// Records read one after another onto one shelf come each whole, whatever
// the one before held (longer fields, more fields, other characters).
TEST_F(IsisFiles, RecordsReadOntoOneShelfComeEachWhole)
{
    const std::vector<std::vector<IsisField>> records = {
        {{10, QString(3000, QChar(u'x'))}, {11, "largo"}, {12, "tres"}},
        {{10, "corto"}},
        {{10, "^aMaría Núñez^bcañón €"}, {20, ""}, {30, "fin"}},
        {{10, "ascii again"}, {20, "x"}},
        {},
        {{52, QString(5000, QChar(u'ü'))}},
        {{1, "a"}, {2, QString::fromUtf8("cara \xF0\x9F\x98\x80 y ñ")}},
    };
    std::vector<int> numbers;
    for (const auto& fields : records)
        numbers.push_back(writeNew(fields));
    for (int pass = 0; pass < 2; ++pass)   // and again in the other order
        for (size_t i = 0; i < records.size(); ++i) {
            const size_t k = pass == 0 ? i : records.size() - 1 - i;
            ASSERT_EQ(IsisRecRead(space, 0, numbers[k]), 0);
            EXPECT_EQ(IsisEngine::shelfRecord(space, 0)->fields, records[k]) << k;
            EXPECT_EQ(IsisEngine::shelfRecord(space, 0)->mfn, numbers[k]);
        }
}

// Field bytes are UTF-8 when they are sound UTF-8 as a whole, else Windows-1252.
TEST(IsisFieldText, SoundUtf8ElseWindows1252)
{
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"ASCII", "^aMadrid", "^aMadrid"},
        {"two-byte UTF-8", "Espa\xC3\xB1" "a", QString::fromUtf8("España")},
        {"three-byte UTF-8", "10 \xE2\x82\xAC", QString::fromUtf8("10 €")},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80!", QString::fromUtf8("\xF0\x9F\x98\x80!")},
        {"a leading byte order mark is dropped", "\xEF\xBB\xBFx", "x"},
        {"Windows-1252", "Espa\xF1" "a", QString::fromUtf8("España")},
        {"overlong form", "\xC0\x80", QString::fromUtf8("À€")},
        {"a surrogate", "\xED\xA0\x80", QString::fromUtf8("í\u00A0€")},
        {"cut short", "ab\xC3", QString::fromUtf8("abÃ")},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsisMstLayout::fieldText(c.bytes.constData(), c.bytes.size()), c.text);
        QString reused = QStringLiteral("a longer text that was there before");
        IsisMstLayout::setFieldText(reused, c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(reused, c.text);
    }
}

TEST_F(IsisFiles, FieldBytesOfOtherToolsAreReadAsWindows1252)
{
    QByteArray m = TestFiles::read(mst());
    const int data = 64 + 30;   // "^nAnn^aSmith"
    m[data + 2] = char(0xD1);   // "Ñ" in Windows-1252, not UTF-8
    ASSERT_TRUE(TestFiles::write(mst(), m));
    ASSERT_EQ(reopen(), 0);
    EXPECT_EQ(fieldsRead(1).at(0).data, QString::fromUtf8("^nÑnn^aSmith"));
}

struct IsoDamageCase {
    const char* what;
    QByteArray bytes;
    int first;
};

TEST_F(IsisFixture, DamagedIsoFilesGiveErrorCodes)
{
    const QByteArray good = "000570000000000490004500001000200000555000500002#a#test##";
    const IsoDamageCase cases[] = {
        {"empty", "", IsisCode::IsoEnd},
        {"only line breaks", "\r\n\r\n", IsisCode::IsoEnd},
        {"cut short", good.left(40), IsisCode::IsoCorrupt},
        {"length not digits", "0005x" + good.mid(5), IsisCode::IsoCorrupt},
        {"length below a leader", "00020" + good.mid(5), IsisCode::IsoCorrupt},
        {"length past the end", "00099" + good.mid(5), IsisCode::IsoCorrupt},
        {"base past the length", good.left(12) + "00070" + good.mid(17), IsisCode::IsoCorrupt},
        {"base between entries", good.left(12) + "00045" + good.mid(17), IsisCode::IsoCorrupt},
        {"length-of-length 0", good.left(20) + "0" + good.mid(21), IsisCode::IsoCorrupt},
        {"field past the record", good.left(36) + "555009900002" + good.mid(48), IsisCode::IsoCorrupt},
        {"tag not digits", good.left(24) + "0x1" + good.mid(27), IsisCode::IsoCorrupt},
        {"foreign file", QByteArray(500, '\xff'), IsisCode::IsoCorrupt},
    };
    for (const IsoDamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TestFiles::write(dir.filePath("bad.iso"), c.bytes));
        ASSERT_EQ(IsisSpaIsoIn(space, dir.filePath("bad")), 0);
        EXPECT_EQ(IsisRecIsoRead(space, 0), c.first);
        EXPECT_EQ(IsisRecIsoRead(space, 0), c.first);   // and stays there
    }
    // A good record after a good one, without line breaks between them.
    ASSERT_TRUE(TestFiles::write(dir.filePath("two.iso"), good + good));
    ASSERT_EQ(IsisSpaIsoIn(space, dir.filePath("two")), 0);
    EXPECT_EQ(IsisRecIsoRead(space, 0), 0);
    EXPECT_EQ(IsisRecIsoRead(space, 0), 0);
    EXPECT_EQ(IsisRecIsoRead(space, 0), IsisCode::IsoEnd);
}
