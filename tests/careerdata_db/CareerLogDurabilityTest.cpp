#include "SmallDisk.h"
#include "TestSupport.h"

#include "core/CString.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"
#include "platform/isis/IsisRecord.h"

#include <QDir>
#include <QMap>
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
    // A log holding "dos" in the folder, and its backup holding "uno".
    void logAndBackupIn(const QString& folder)
    {
        useFolder(folder);
        commit(QStringLiteral("uno"));
        commit(QStringLiteral("dos")); // opening it made the backup of "uno"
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
    // The last message as it reads: its paths are kept whole on screen with
    // no-break spaces and word joiners, read here as typed.
    QString lastMessage() const
    {
        const auto& requests = TestSupport::modalRequests();
        QString text = requests.empty() ? QString() : requests.back().text;
        return text.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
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
// which stays whole when the new one cannot be; the person is told it is kept,
// and it is byte for byte what it was, a mark of a write stopped in it included.
TEST_F(CareerLogOnDisk, AFullDiskAtStartKeepsTheOldBackupPair)
{
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "a backup holding the mark of a stopped write" : "a plain backup");
        QTemporaryDir root;
        SmallDisk disk(root.filePath(QStringLiteral("data")), 1024);
        SKIP_WITHOUT_SMALL_DISK(disk);
        useFolder(disk.folder());
        commit(QString(60000, QLatin1Char('a')));
        commit(QStringLiteral("dos")); // the backup now holds the long text
        if (marked) {
            // A write stopped after its copy and control record: the mark stays in
            // the first block (the files as the stopped run left them).
            QByteArray stoppedMst, stoppedXrf;
            {
                IsisMasterFile backup(file(QStringLiteral("backup")));
                IsisRecord record;
                ASSERT_EQ(backup.read(1, record), IsisCode::Ok);
                IsisMasterFile::setCrashPoint(IsisMasterFile::CrashPoint::BeforePointer);
                EXPECT_EQ(backup.write(record), IsisCode::IoError);
                IsisMasterFile::setCrashPoint(IsisMasterFile::CrashPoint::None);
                stoppedMst = bytesOf(file(QStringLiteral("backup.mst")));
                stoppedXrf = bytesOf(file(QStringLiteral("backup.xrf")));
            }
            writeBytes(file(QStringLiteral("backup.mst")), stoppedMst);
            writeBytes(file(QStringLiteral("backup.xrf")), stoppedXrf);
            ASSERT_NE(stoppedMst.mid(32, 12), QByteArray(12, '\0'));
        }
        const QByteArray mst = bytesOf(file(QStringLiteral("backup.mst")));
        const QByteArray xrf = bytesOf(file(QStringLiteral("backup.xrf")));
        ASSERT_GT(mst.size(), 60000);
        disk.fill();
        TestSupport::modalRequests().clear();
        EXPECT_EQ(stored(), QStringLiteral("dos"));
        EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), mst);
        EXPECT_EQ(bytesOf(file(QStringLiteral("backup.xrf"))), xrf);
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("backup-new.mst"))));
        EXPECT_TRUE(lastMessage().startsWith(opening(48422))) << lastMessage().toStdString();
    }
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

// What opening the log does with each state of its two files and of its backup
// pair: the log holds "dos", its backup "uno" before the files are changed. A
// file kept aside keeps its bytes, a usable backup is never written over, a half
// is never written over, and the person hears what was done and where files went.
TEST_F(CareerLogOnDisk, EachStateOfTheLogAndItsBackupIsMetSafely)
{
    enum class Log { Pair, NoMst, NoPair, LoneMst, Empty, Cut };
    enum class Backup { Good, None, XrfOnly, MstOnly, Cut };
    struct Case {
        const char* what;
        Log log;
        Backup backup;
        int answer;        // to the question, when one is asked
        const char* value; // field 24 once opened; nullptr when the log does not open
        int message;       // what the person is told or asked; 0 for nothing
        QStringList aside; // the files kept aside, by the name they had
        bool backupKept;   // the backup pair stays at its name, byte for byte
    };
    const QString mst = QStringLiteral("CLog.mst"), xrf = QStringLiteral("CLog.xrf");
    const QString bMst = QStringLiteral("CLogbackup.mst"), bXrf = QStringLiteral("CLogbackup.xrf");
    const Case cases[] = {
        {"both files and a backup", Log::Pair, Backup::Good, 0, "dos", 0, {}, false},
        {"master file missing", Log::NoMst, Backup::Good, 0, "uno", 48440, {xrf}, true},
        {"both files missing", Log::NoPair, Backup::Good, 0, "uno", 48440, {}, true},
        {"a lone cross-reference file, no backup", Log::NoMst, Backup::None, 0, "", 48441, {xrf}, false},
        {"a lone master file", Log::LoneMst, Backup::Good, 0, "uno", 48415, {mst}, true},
        {"a lone master file, no backup, the person says no", Log::LoneMst, Backup::None, 7, nullptr, 48416, {}, false},
        {"master file missing, the backup's too", Log::NoMst, Backup::XrfOnly, 0, "", 48441, {xrf, bXrf}, false},
        {"master file missing, the backup's cross-reference file too", Log::NoMst, Backup::MstOnly, 0, "", 48441,
         {xrf, bMst}, false},
        {"both files missing, the backup damaged", Log::NoPair, Backup::Cut, 0, "", 48441, {bMst, bXrf}, false},
        {"both files missing, no backup (a first start)", Log::NoPair, Backup::None, 0, "", 0, {}, false},
        {"a log never written", Log::Empty, Backup::Good, 0, "uno", 48446, {mst, xrf}, true},
        {"a damaged log, the backup half gone, the person says yes", Log::Cut, Backup::XrfOnly, 6, "", 48445,
         {mst, xrf, bXrf}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        logAndBackupIn(folder.path());
        const QDir dir(folder.path());
        if (c.log == Log::NoMst || c.log == Log::NoPair || c.log == Log::Empty)
            QFile::remove(dir.filePath(mst));
        if (c.log == Log::NoPair || c.log == Log::LoneMst || c.log == Log::Empty)
            QFile::remove(dir.filePath(xrf));
        if (c.log == Log::Empty)
            ASSERT_EQ(IsisMasterFile(base()).create(), IsisCode::Ok);
        if (c.log == Log::Cut)
            writeBytes(dir.filePath(mst), bytesOf(dir.filePath(mst)).left(40));
        if (c.backup == Backup::None || c.backup == Backup::XrfOnly)
            QFile::remove(dir.filePath(bMst));
        if (c.backup == Backup::None || c.backup == Backup::MstOnly)
            QFile::remove(dir.filePath(bXrf));
        if (c.backup == Backup::Cut)
            writeBytes(dir.filePath(bMst), bytesOf(dir.filePath(bMst)).left(40));
        QMap<QString, QByteArray> before;
        for (const QString& name : {mst, xrf, bMst, bXrf})
            before[name] = bytesOf(dir.filePath(name));

        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(c.answer);
        {
            CVelmIsisDB db;
            EXPECT_EQ(db.Create(file(QStringLiteral(".mst"))), c.value != nullptr);
            if (c.value)
                EXPECT_EQ(db.getField(24, 0, 4)->Text(), QString::fromUtf8(c.value));
        }
        TestSupport::setModalAnswer(0);

        // Every file kept aside holds what the name held before.
        const QStringList aside = dir.entryList({QStringLiteral("*-dañada-*")}, QDir::Files, QDir::Name);
        EXPECT_EQ(aside.size(), c.aside.size()) << aside.join(QLatin1Char(' ')).toStdString();
        for (const QString& name : c.aside) {
            const QString stem = name.section(QLatin1Char('.'), 0, 0), ext = name.section(QLatin1Char('.'), 1);
            const QStringList kept = dir.entryList({stem + QStringLiteral("-dañada-*.") + ext}, QDir::Files);
            ASSERT_EQ(kept.size(), 1) << name.toStdString();
            EXPECT_EQ(bytesOf(dir.filePath(kept.first())), before[name]) << name.toStdString();
            // What was done, or the question before it, names every file kept aside.
            EXPECT_TRUE(lastMessage().contains(QDir::toNativeSeparators(dir.filePath(kept.first()))))
                << lastMessage().toStdString();
        }
        if (c.message == 0) {
            EXPECT_TRUE(TestSupport::modalRequests().empty());
        } else {
            ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
            EXPECT_TRUE(lastMessage().startsWith(opening(c.message))) << lastMessage().toStdString();
            if (c.answer)
                EXPECT_EQ(TestSupport::modalRequests().back().defaultAnswer, 7); // Enter starts nothing anew
        }
        if (c.backupKept) {
            EXPECT_EQ(bytesOf(dir.filePath(bMst)), before[bMst]);
            EXPECT_EQ(bytesOf(dir.filePath(bXrf)), before[bXrf]);
        }
        if (!c.value) {
            for (const QString& name : {mst, xrf, bMst, bXrf})
                EXPECT_EQ(bytesOf(dir.filePath(name)), before[name]) << name.toStdString(); // left as it was
            continue;
        }
        // The next start says nothing, keeps nothing more aside, and a backup
        // restored stays what it was.
        TestSupport::modalRequests().clear();
        EXPECT_EQ(stored(), QString::fromUtf8(c.value));
        EXPECT_TRUE(TestSupport::modalRequests().empty());
        EXPECT_EQ(dir.entryList({QStringLiteral("*-dañada-*")}, QDir::Files).size(), aside.size());
        if (c.backupKept)
            EXPECT_EQ(bytesOf(dir.filePath(bMst)), before[bMst]);
    }
}

// A backup that the disk refuses at start is told once, with the reason; the
// log opens all the same.
TEST_F(CareerLogOnDisk, ABackupThatCannotBeWrittenIsTold)
{
    struct Case {
        const char* what;
        bool earlier; // a backup made at an earlier start is there
        int message;
    };
    const Case cases[] = {{"over an earlier backup", true, 48422}, {"the first backup", false, 48444}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        useFolder(folder.path());
        commit(QStringLiteral("uno"));
        if (c.earlier)
            commit(QStringLiteral("dos"));
        GSafeFileTesting::failWhen([](const QString& p) { return p.contains(QLatin1String("backup-new")); });
        TestSupport::modalRequests().clear();
        EXPECT_EQ(stored(), c.earlier ? QStringLiteral("dos") : QStringLiteral("uno"));
        GSafeFileTesting::failWhen(nullptr);
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_EQ(lastMessage(), GString::rcString(c.message).arg(GString::rcString(48400), GString::rcString(48404)));
        EXPECT_EQ(QFile::exists(file(QStringLiteral("backup.mst"))), c.earlier);
        // With room again, the next start makes it and says nothing.
        TestSupport::modalRequests().clear();
        stored();
        EXPECT_TRUE(TestSupport::modalRequests().empty());
        EXPECT_EQ(bytesOf(file(QStringLiteral("backup.mst"))), bytesOf(file(QStringLiteral(".mst"))));
    }
}

// A damaged log without a usable backup that the person keeps as it is ("No"
// at the start) takes nothing: a write says why, and before anything is typed
// the person is asked again, naming every file it would keep aside; "No" (the
// default) leaves every file as it was, "Sí" keeps them aside and begins anew.
TEST_F(CareerLogOnDisk, ALogKeptDamagedTakesNothingAndAsksAgainBeforeAnyWrite)
{
    struct Case {
        const char* what;
        bool backupHalf; // the backup's cross-reference file alone is there
        int answer;      // asked again before writing
    };
    const Case cases[] = {
        {"no backup, no again", false, 7},
        {"a backup half, no again", true, 7},
        {"no backup, yes again", false, 6},
        {"a backup half, yes again", true, 6},
    };
    const QStringList names = {QStringLiteral("CLog.mst"), QStringLiteral("CLog.xrf"), QStringLiteral("CLogbackup.mst"),
                               QStringLiteral("CLogbackup.xrf")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        logAndBackupIn(folder.path());
        const QDir dir(folder.path());
        writeBytes(file(QStringLiteral(".mst")), bytesOf(file(QStringLiteral(".mst"))).left(40));
        QFile::remove(file(QStringLiteral("backup.mst")));
        if (!c.backupHalf)
            QFile::remove(file(QStringLiteral("backup.xrf")));
        QMap<QString, QByteArray> before;
        for (const QString& name : names)
            before[name] = bytesOf(dir.filePath(name));

        TestSupport::setModalAnswer(7);
        CVelmIsisDB db;
        EXPECT_FALSE(db.Create(file(QStringLiteral(".mst"))));
        EXPECT_TRUE(db.keptDamaged());
        db.setField(QStringLiteral("escrito"), 24, 0);
        EXPECT_FALSE(db.Commit());
        EXPECT_EQ(db.CommitFailure(), GString::rcString(48451));

        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(c.answer);
        EXPECT_EQ(db.readyToWrite(), c.answer == 6);
        TestSupport::setModalAnswer(0);
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_TRUE(lastMessage().startsWith(opening(48450))) << lastMessage().toStdString();
        EXPECT_FALSE(lastMessage().contains(QStringLiteral("Libera espacio")));
        EXPECT_EQ(TestSupport::modalRequests().back().defaultAnswer, 7);
        const QStringList asked = lastMessage().split(QLatin1Char('\n')).filter(QStringLiteral("-dañada-"));
        EXPECT_EQ(asked.size(), c.backupHalf ? 3 : 2) << lastMessage().toStdString();
        if (c.answer == 7) {
            EXPECT_TRUE(db.keptDamaged());
            for (const QString& name : names)
                EXPECT_EQ(bytesOf(dir.filePath(name)), before[name]) << name.toStdString();
            EXPECT_TRUE(asideFiles().isEmpty());
            continue;
        }
        // Each file named in the question holds what the log's name held.
        for (const QString& path : asked) {
            const QString name = QFileInfo(path).fileName();
            const QString original = name.section(QStringLiteral("-dañada-"), 0, 0) + QLatin1Char('.') + QFileInfo(path).suffix();
            EXPECT_EQ(bytesOf(QDir::fromNativeSeparators(path)), before[original]) << name.toStdString();
        }
        EXPECT_FALSE(db.keptDamaged());
        EXPECT_TRUE(db.IsEmpty());
        db.setField(QStringLiteral("t"), 102, 0);
        db.setField(QStringLiteral("nueva"), 24, 0);
        EXPECT_TRUE(db.Commit());
        EXPECT_EQ(stored(), QStringLiteral("nueva"));
    }
}

// A wizard page whose write a run stopped in (the files as it left them, its
// mark beside the log) is named at the next open when the log does not hold what
// it wrote, and only then; the mark goes either way.
TEST_F(CareerLogOnDisk, APageAStoppedRunWasWritingIsNamedAtTheNextOpen)
{
    using Stop = IsisMasterFile::CrashPoint;
    struct Case {
        const char* what;
        Stop stop;
    };
    const Case cases[] = {
        {"half the copy written", Stop::HalfCopy},
        {"the copy without its control record", Stop::BeforeControl},
        {"the copy without its pointer", Stop::BeforePointer},
        {"written whole, stopped before the mark went", Stop::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        useFolder(folder.path());
        commit(QStringLiteral("uno"));
        QByteArray mst, xrf;
        {
            CVelmIsisDB db;
            ASSERT_TRUE(db.Create(file(QStringLiteral(".mst"))));
            db.setField(QStringLiteral("dos"), 24, 0);
            GCareerLogFiles::beginPage(base(), QStringLiteral("Formación"), db.dump(CareerLogShelf::Stored));
            IsisMasterFile::setCrashPoint(c.stop);
            db.Commit();
            IsisMasterFile::setCrashPoint(Stop::None);
            mst = bytesOf(file(QStringLiteral(".mst")));
            xrf = bytesOf(file(QStringLiteral(".xrf")));
        }
        writeBytes(file(QStringLiteral(".mst")), mst);
        writeBytes(file(QStringLiteral(".xrf")), xrf);
        TestSupport::modalRequests().clear();
        const QString now = stored();
        bool told = false;
        for (const auto& request : TestSupport::modalRequests())
            told = told || request.text == GString::rcString(48664).arg(QStringLiteral("Formación"));
        EXPECT_EQ(told, now != QStringLiteral("dos")) << now.toStdString();
        if (c.stop == Stop::None || c.stop == Stop::HalfCopy)
            EXPECT_EQ(told, c.stop == Stop::HalfCopy);
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral(".~bm-page"))));
        // Told once: the next open says nothing.
        TestSupport::modalRequests().clear();
        stored();
        EXPECT_TRUE(TestSupport::modalRequests().empty());
    }
}
