#include "OwnDataFolder.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CException.h"
#include "platform/isis/IsisLib.h"
#include "services/GApp.h"
#include "shell/GMain.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

QString withoutMst(QString path)
{
    path.chop(4);
    return path;
}

// Writes a master file holding the dump's lines as record 1.
void writeLog(const QString& mstPath, const QString& dump)
{
    QDir().mkpath(QFileInfo(mstPath).absolutePath());
    CVelmIsisDB db;
    ASSERT_TRUE(db.Create(mstPath));
    if (!dump.isEmpty()) {
        ASSERT_EQ(IsisRecUpdate(db.hSpace(), 0, dump), 0);
    }
    db.Commit();
}

// Record 1 of a master file as dump text, read without changing anything;
// "<unreadable>" when there is none.
QString recordOf(const QString& mstPath)
{
    const int app = IsisAppNew();
    const int space = IsisSpaNew(app);
    QString text = QStringLiteral("<unreadable>");
    if (IsisSpaMf(space, withoutMst(mstPath)) == 0 && IsisRecRead(space, 0, 1) == 0) {
        QString buffer;
        const int n = IsisRecDump(space, 0, buffer, 0x400000);
        text = buffer.left(n);
    }
    IsisAppDelete(app);
    return text;
}

const QString oldRecord = QStringLiteral("<10>^nAna^aRuiz</10>\r\n<24>ana@example.com</24>\r\n"
                                         "<52>^aVentas^b2001^f2004^cSol</52>\r\n");

class OlderCareerLog : public ::testing::Test {
protected:
    QString oldLog() const { return GApp::OldCareerLogPath(); }
    QString currentLog() const { return GApp::CareerLogPath(); }
    QString dataFile(const QString& name) const { return GApp::DataFolder() + name; }
    // The data folder's files, by name.
    QStringList dataFiles() const
    {
        return QDir(GApp::DataFolder()).entryList(QDir::Files, QDir::Name);
    }

    OwnDataFolder m_data;
};

} // namespace

TEST_F(OlderCareerLog, WithoutAnOlderLogOnlyTheSettingIsWritten)
{
    EXPECT_TRUE(GMain::convertToVelmIsis());
    EXPECT_TRUE(GApp::ConvertedToVelmIsis());
    EXPECT_TRUE(dataFiles().isEmpty()) << dataFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(OlderCareerLog, TheOlderRecordReplacesAMissingOrEmptyCareerLog)
{
    struct Case {
        const char* name;
        bool currentExists;
        QString currentDump; // only job-search flags: no data
    };
    const Case cases[] = {
        {"missing", false, QString()},
        {"never written", true, QString()},
        {"only flags", true, QStringLiteral("<102>nil</102>\r\n<103>nil</103>\r\n")},
    };
    for (const auto& c : cases) {
        OwnDataFolder data;
        writeLog(oldLog(), oldRecord);
        if (c.currentExists && c.currentDump.isEmpty()) {
            CVelmIsisDB made; // created, never committed
            ASSERT_TRUE(made.Create(currentLog()));
        } else if (c.currentExists) {
            writeLog(currentLog(), c.currentDump);
        }
        const QByteArray oldBytes = TestFiles::read(oldLog());

        EXPECT_TRUE(GMain::convertToVelmIsis()) << c.name;
        EXPECT_EQ(recordOf(currentLog()), oldRecord) << c.name;
        EXPECT_TRUE(GApp::ConvertedToVelmIsis()) << c.name;
        EXPECT_EQ(TestFiles::read(oldLog()), oldBytes) << c.name;
        // Nothing of the way there is left behind.
        EXPECT_EQ(dataFiles(), (QStringList{QStringLiteral("CLog.mst"), QStringLiteral("CLog.xrf"),
                                            QStringLiteral("CareerLog.mst"),
                                            QStringLiteral("CareerLog.xrf")}))
            << c.name;
    }
}

TEST_F(OlderCareerLog, ACareerLogWithDataIsLeftAlone)
{
    writeLog(oldLog(), oldRecord);
    const QString mine = QStringLiteral("<10>^nLuis</10>\r\n<102>t</102>\r\n");
    writeLog(currentLog(), mine);
    const QByteArray before = TestFiles::read(currentLog());

    EXPECT_TRUE(GMain::convertToVelmIsis());
    EXPECT_EQ(TestFiles::read(currentLog()), before);
    EXPECT_EQ(recordOf(currentLog()), mine);
    EXPECT_TRUE(GApp::ConvertedToVelmIsis());
    EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("out.iso"))));

    // So is the converted one at the next start.
    GApp::setConvertedToVelmIsis(false);
    EXPECT_TRUE(GMain::convertToVelmIsis());
    EXPECT_EQ(recordOf(currentLog()), mine);
}

TEST_F(OlderCareerLog, AFailedConversionLeavesBothFilesAsTheyWere)
{
    struct Case {
        const char* name;
        QByteArray oldMst; // empty: a master file whose record was never written
    };
    const Case cases[] = {
        {"damaged", QByteArray("this is no master file")},
        {"no record", QByteArray()},
    };
    for (const auto& c : cases) {
        OwnDataFolder data;
        if (c.oldMst.isEmpty()) {
            CVelmIsisDB made;
            ASSERT_TRUE(made.Create(oldLog()));
        } else {
            ASSERT_TRUE(TestFiles::write(oldLog(), c.oldMst));
        }
        const QString flagsOnly = QStringLiteral("<102>t</102>\r\n");
        writeLog(currentLog(), flagsOnly);
        const QByteArray oldBefore = TestFiles::read(oldLog());
        const QByteArray currentBefore = TestFiles::read(currentLog());
        const QStringList filesBefore = dataFiles();

        ReportRecorder recorder;
        EXPECT_FALSE(GMain::convertToVelmIsis()) << c.name;
        EXPECT_TRUE(recorder.hasReport(QStringLiteral("GMain"), QStringLiteral("convertToVelmIsis")))
            << c.name;
        // Not settled: the next start tries again.
        EXPECT_FALSE(GApp::ConvertedToVelmIsis()) << c.name;
        EXPECT_EQ(TestFiles::read(oldLog()), oldBefore) << c.name;
        EXPECT_EQ(TestFiles::read(currentLog()), currentBefore) << c.name;
        EXPECT_EQ(dataFiles(), filesBefore) << c.name;
    }
}

TEST_F(OlderCareerLog, AUserFolderIsConvertedInPlaceAndMarked)
{
    const QString user = GApp::DataFolder() + QStringLiteral("m/ana/CareerLog");
    CPersonalInfoComposite composite;
    // Nothing there: nothing done, nothing marked.
    composite.convertToVelmIsis(user);
    EXPECT_FALSE(composite.isConvertedToVelmIsis(user));

    writeLog(user + QStringLiteral(".mst"), oldRecord);
    composite.convertToVelmIsis(user);
    EXPECT_EQ(recordOf(user + QStringLiteral(".mst")), oldRecord);
    EXPECT_TRUE(composite.isConvertedToVelmIsis(user));
    EXPECT_EQ(TestFiles::read(user + QStringLiteral(".converted")), QByteArray("ok"));
    EXPECT_EQ(QDir(GApp::DataFolder() + QStringLiteral("m/ana")).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("CareerLog.converted"), QStringLiteral("CareerLog.mst"),
                           QStringLiteral("CareerLog.xrf")}));
}

TEST_F(OlderCareerLog, AUserFolderThatCannotBeConvertedStaysAsItWas)
{
    const QString user = GApp::DataFolder() + QStringLiteral("m/ana/CareerLog");
    ASSERT_TRUE(TestFiles::write(user + QStringLiteral(".mst"), QByteArray("no master file")));
    CPersonalInfoComposite composite;
    EXPECT_THROW(composite.convertToVelmIsis(user), CException);
    EXPECT_EQ(TestFiles::read(user + QStringLiteral(".mst")), QByteArray("no master file"));
    EXPECT_FALSE(composite.isConvertedToVelmIsis(user));
}
