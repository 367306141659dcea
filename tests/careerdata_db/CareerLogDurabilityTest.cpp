#include "SmallDisk.h"
#include "TestSupport.h"

#include "core/CString.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The career log and its backup on a full disk, a read-only folder, and damaged.

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class CareerLogOnDisk : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::modalRequests().clear(); }
    void TearDown() override { TestSupport::setModalAnswer(0); }

    void useFolder(const QString& folder) { m_base = folder + QStringLiteral("/CLog"); }
    QString base() const { return m_base; }
    QString file(const QString& suffix) const { return m_base + suffix; }
    // Opens the log (making its backup), puts the text in field 24 and writes it.
    void commit(const QString& text) const
    {
        CVelmIsisDB db;
        ASSERT_TRUE(db.Create(file(QStringLiteral(".mst"))));
        db.setField(QStringLiteral("t"), 102, 0);
        db.setField(text, 24, 0);
        ASSERT_TRUE(db.Commit());
    }
    QString stored() const
    {
        CVelmIsisDB db;
        db.Create(file(QStringLiteral(".mst")));
        return db.getField(24, 0, 4)->Text();
    }
    QStringList asideFiles() const
    {
        return QDir(QFileInfo(m_base).absolutePath())
            .entryList({QStringLiteral("CLog-dañada-*")}, QDir::Files, QDir::Name);
    }
    QString lastMessage() const
    {
        const auto& requests = TestSupport::modalRequests();
        return requests.empty() ? QString() : requests.back().text;
    }

    QTemporaryDir m_root;
    QString m_base = m_root.filePath(QStringLiteral("CLog"));
};

// The text of a string-table message up to its first argument.
QString opening(int id) { return GString::rcString(id).section(QStringLiteral("%1"), 0, 0); }

} // namespace

TEST_F(CareerLogOnDisk, AWriteThatFindsTheDiskFullOrReadOnlyKeepsTheRecordAndSaysWhy)
{
    for (const DiskTrouble& c : diskTroubles) {
        QTemporaryDir root;
        SmallDisk disk(root.filePath(QStringLiteral("data")), 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        useFolder(disk.folder());
        commit(QStringLiteral("uno"));
        ASSERT_TRUE(disk.bringOn(c)) << c.what;
        const QByteArray before = bytesOf(file(QStringLiteral(".mst")));
        {
            CVelmIsisDB db;
            ASSERT_TRUE(db.Create(file(QStringLiteral(".mst")))) << c.what;
            // A record that must grow past the room left.
            db.setField(QString(40000, QLatin1Char('x')), 24, 0);
            EXPECT_FALSE(db.Commit()) << c.what;
            EXPECT_EQ(db.CommitFailure(), GString::rcString(c.reason)) << c.what;
            EXPECT_TRUE(db.Revert()) << c.what;
            EXPECT_EQ(db.getField(24, 0, 4)->Text(), QStringLiteral("uno")) << c.what;
        }
        EXPECT_EQ(IsisMasterFile(base()).check(), IsisCode::Ok) << c.what;
        EXPECT_EQ(stored(), QStringLiteral("uno")) << c.what;
        if (c.readOnly)
            EXPECT_EQ(bytesOf(file(QStringLiteral(".mst"))), before) << c.what;
    }
}

// The backup pair on a full disk: the new pair is written beside the old one,
// which stays whole when the new one cannot be.
TEST_F(CareerLogOnDisk, AFullDiskAtStartKeepsTheOldBackupPair)
{
    SmallDisk disk(m_root.filePath(QStringLiteral("data")), 1024);
    SKIP_WITHOUT_SMALL_DISK(disk);
    useFolder(disk.folder());
    commit(QString(60000, QLatin1Char('a')));
    commit(QStringLiteral("dos")); // the backup now holds the long text
    const QByteArray mst = bytesOf(file(QStringLiteral("backup.mst")));
    const QByteArray xrf = bytesOf(file(QStringLiteral("backup.xrf")));
    ASSERT_GT(mst.size(), 60000);
    disk.fill();
    EXPECT_EQ(stored(), QStringLiteral("dos"));
    EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), mst);
    EXPECT_EQ(bytesOf(file(QStringLiteral("backup.xrf"))), xrf);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("backup-new.mst"))));
}

TEST_F(CareerLogOnDisk, ABackupThatCannotBeWrittenWholeLeavesTheOldPair)
{
    commit(QStringLiteral("uno"));
    commit(QStringLiteral("dos"));
    const QByteArray mst = bytesOf(file(QStringLiteral("backup.mst")));
    const QByteArray xrf = bytesOf(file(QStringLiteral("backup.xrf")));
    for (const char* failing : {"backup-new.mst", "backup-new.xrf"}) {
        GSafeFileTesting::failWhen([&](const QString& p) { return p.endsWith(QLatin1String(failing)); });
        EXPECT_FALSE(GCareerLogFiles::backup(base())) << failing;
        GSafeFileTesting::failWhen(nullptr);
        EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), mst) << failing;
        EXPECT_EQ(bytesOf(file(QStringLiteral("backup.xrf"))), xrf) << failing;
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("backup-new.mst")))) << failing;
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("backup-new.xrf")))) << failing;
    }
    // Stopped between its two renames, a backup is ended at the next start.
    ASSERT_TRUE(QFile::copy(file(QStringLiteral(".mst")), file(QStringLiteral("backup-new.mst"))));
    const QByteArray newMst = bytesOf(file(QStringLiteral("backup-new.mst")));
    GCareerLogFiles::finishPendingBackup(base());
    EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), newMst);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("backup-new.mst"))));
}

// Bytes changed inside an older copy of the record: the log still opens, but it
// does not read back whole, so the good backup is not replaced by it.
TEST_F(CareerLogOnDisk, ALogThatDoesNotReadBackWholeNeverReplacesTheBackup)
{
    commit(QStringLiteral("primera versión del registro"));
    commit(QStringLiteral("segunda versión"));
    const QByteArray backup = bytesOf(file(QStringLiteral("backup.mst")));
    QByteArray damaged = bytesOf(file(QStringLiteral(".mst")));
    // The first copy's field data lie just after its leader and directory.
    for (int i = 0; i < 12; ++i)
        damaged[64 + 18 + 12 + 4 + i] = char(0xFF);
    writeBytes(file(QStringLiteral(".mst")), damaged);
    EXPECT_EQ(IsisMasterFile(base()).check(), IsisCode::CorruptFile);
    EXPECT_EQ(stored(), QStringLiteral("segunda versión"));
    EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), backup);
}

TEST_F(CareerLogOnDisk, ALogThatCannotBeReadIsKeptAsideAndTheBackupRestored)
{
    struct Case {
        const char* what;
        bool backup;     // a usable backup is there
        int answer;      // to the question whether to start a new log
        bool opens;
        const char* value;
        int message;
        bool aside;
    };
    const Case cases[] = {
        {"with a backup", true, 0, true, "uno", 48415, true},
        {"without one, the person says no", false, 7, false, "", 48416, false},
        {"without one, the person says yes", false, 6, true, "", 48416, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        useFolder(folder.path());
        TestSupport::modalRequests().clear();
        commit(QStringLiteral("uno"));
        if (c.backup)
            commit(QStringLiteral("dos")); // opening it made the backup of "uno"
        const QByteArray goodBackup = bytesOf(file(QStringLiteral("backup.mst")));
        QByteArray cut = bytesOf(file(QStringLiteral(".mst")));
        cut.truncate(40); // inside the control record
        writeBytes(file(QStringLiteral(".mst")), cut);

        TestSupport::setModalAnswer(c.answer);
        CVelmIsisDB db;
        TestSupport::ReportRecorder reports;
        EXPECT_EQ(db.Create(file(QStringLiteral(".mst"))), c.opens) << c.what;
        EXPECT_EQ(db.getField(24, 0, 4)->Text(), QString::fromUtf8(c.value)) << c.what;
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u) << c.what;
        EXPECT_TRUE(lastMessage().startsWith(opening(c.message))) << c.what << lastMessage().toStdString();
        const QStringList aside = asideFiles();
        if (c.aside) {
            ASSERT_FALSE(aside.isEmpty()) << c.what;
            const QString kept = folder.filePath(aside.first());
            EXPECT_TRUE(kept.endsWith(QLatin1String(".mst"))) << c.what;
            EXPECT_EQ(bytesOf(kept), cut) << c.what;
            EXPECT_TRUE(lastMessage().contains(QDir::toNativeSeparators(kept))) << c.what;
        } else {
            EXPECT_TRUE(aside.isEmpty()) << c.what;
            EXPECT_EQ(bytesOf(file(QStringLiteral(".mst"))), cut) << c.what; // left as it was
        }
        if (c.backup)
            EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), goodBackup) << c.what;
    }
}
