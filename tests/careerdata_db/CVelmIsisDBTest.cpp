#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/GVelmIsisDB.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "platform/isis/IsisLib.h"

#include "CareerLogTestSupport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const CStringList& list)
{
    return list.NewEnum();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A career log in a fresh folder, opened directly (not through the factory).
class CareerLogFile : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("CLog")) const
    {
        return m_folder.filePath(name + QStringLiteral(".mst"));
    }
    std::shared_ptr<CVelmIsisDB> open(const QString& name = QStringLiteral("CLog")) const
    {
        auto db = std::make_shared<CVelmIsisDB>();
        EXPECT_TRUE(db->Create(path(name)));
        return db;
    }
    QTemporaryDir m_folder;
};

// Every update text a database sends while alive.
class UpdateSpy {
public:
    UpdateSpy()
    {
        CVelmIsisDBTesting::setUpdateSpy([this](int shelf, const QString& text) { sent.emplace_back(shelf, text); });
    }
    ~UpdateSpy() { CVelmIsisDBTesting::setUpdateSpy(nullptr); }
    std::vector<std::pair<int, QString>> sent;
};

TEST_F(CareerLogFile, FieldUpdateCommandsAreTheStoredForm)
{
    auto db = open();
    UpdateSpy spy;
    db->setFields(*listOf({QStringLiteral("^tEnglish^zFluent"), QString(), QStringLiteral("^tFrench^zBasic")}), 60,
                  false, 0);
    db->setField(QStringLiteral("First line\r\nsecond line"), 66, 0);
    db->setField(QStringLiteral("a#b<c>d'e|f\"g(h)i=j"), 24, 1);
    const std::vector<std::pair<int, QString>> expected{
        {0, QStringLiteral("a60\u00A7^tEnglish^zFluent\u00A7a60\u00A7^tFrench^zBasic\u00A7")},
        {0, QStringLiteral("d66")},
        {0, QStringLiteral("a66\u00A7First line\\par second line\u00A7")},
        {1, QStringLiteral("d24")},
        {1, QStringLiteral("a24\u00A7a\x1E" "b\x1D" "c\x1C" "d\x1B" "e\x1A" "f\x19" "g\x14" "h\x13" "i\x12" "j\u00A7")},
    };
    EXPECT_EQ(spy.sent, expected);
}

TEST_F(CareerLogFile, LineBreaksComeBackInTheRepresentationAsked)
{
    auto db = open();
    db->setField(QStringLiteral("First line\r\nsecond line"), 66, 0);
    struct Case { int representation; const char* text; };
    const Case cases[] = {
        {0, "First line\r\nsecond line"}, {1, "First line\\par second line"}, {2, "First line<br>second line"},
        {3, "First line second line"},     {4, "First line\\par second line"}, {7, "First linesecond line"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db->getField(66, 0, c.representation)->Text(), QString::fromUtf8(c.text)) << c.representation;
        EXPECT_EQ(itemsOf(*db->getFields(66, 0, c.representation)), QStringList{QString::fromUtf8(c.text)})
            << c.representation;
    }
    EXPECT_EQ(GVelmIsisDB::translateCrLf(QStringLiteral("a<br>b"), 2, 0), QStringLiteral("a\r\nb"));

    // The bare LF of Qt's text boxes (and a bare CR) are line breaks too.
    db->setField(QStringLiteral("one\ntwo\rthree\r\nfour"), 67, 0);
    EXPECT_EQ(itemsOf(*db->getRawFields(67, 0)), QStringList{QStringLiteral("one\\par two\\par three\\par four")});
}

TEST_F(CareerLogFile, EscapedCharactersReadBackAsTyped)
{
    auto db = open();
    const QString typed = QStringLiteral("Ventas & \"marketing\" <junior> (50%) = 'bien' | #1");
    db->setField(typed, 52, 0);
    EXPECT_EQ(db->getField(52, 0, 4)->Text(), typed);
    EXPECT_EQ(itemsOf(*db->getRawFields(52, 0)).first().contains(QLatin1Char('#')), false);
}

TEST_F(CareerLogFile, AbsentAndEmptyOccurrences)
{
    auto db = open();
    EXPECT_EQ(db->getField(41, 0, 0)->Text(), QString());
    EXPECT_EQ(db->getFields(41, 0, 0)->Count(), 0);
    EXPECT_EQ(db->getNumOccs(41, 0), 0);
    // An empty occurrence in the middle (only a raw library update can make one).
    using IsisCommands::add;
    ASSERT_EQ(IsisRecFieldUpdate(db->hSpace(), 0,
                                 add(41, QStringLiteral("^a1990")) + add(41, QString()) + add(41, QStringLiteral("^a2001"))),
              0);
    EXPECT_EQ(db->getNumOccs(41, 0), 3);
    EXPECT_EQ(itemsOf(*db->getFields(41, 0, 4)), (QStringList{QStringLiteral("^a1990"), QStringLiteral("^a2001")}));
    EXPECT_EQ(itemsOf(*db->getRawFields(41, 0)), (QStringList{QStringLiteral("^a1990"), QStringLiteral("^a2001")}));
    // An empty first occurrence reads as empty.
    ASSERT_EQ(IsisRecFieldUpdate(db->hSpace(), 0, add(42, QString())), 0);
    EXPECT_EQ(db->getField(42, 0, 4)->Text(), QString());
}

TEST_F(CareerLogFile, SetAndZapFields)
{
    auto db = open();
    db->setField(QStringLiteral("x"), 24, 0);
    db->setField(QString(), 24, 0);
    EXPECT_EQ(db->getNumOccs(24, 0), 0);

    db->setFields(*listOf({QStringLiteral("a"), QStringLiteral("b")}), 66, false, 0);
    db->setFields(*listOf({QStringLiteral("c")}), 66, false, 0);
    EXPECT_EQ(itemsOf(*db->getFields(66, 0, 4)), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(GVariant::isEmpty(db->setFields(*listOf({QString(), QString()}), 66, true, 0)));
    EXPECT_EQ(db->getNumOccs(66, 0), 0);

    db->setField(QStringLiteral("kept"), 26, 0);
    db->setField(QStringLiteral("gone"), 24, 0);
    db->zapField(24, 0);
    EXPECT_EQ(db->getNumOccs(24, 0), 0);
    EXPECT_EQ(db->getField(26, 0, 4)->Text(), QStringLiteral("kept"));
    db->zapShelf(0);
    EXPECT_EQ(db->getNumOccs(26, 0), 0);
}

TEST_F(CareerLogFile, CopiesBetweenShelves)
{
    auto db = open();
    db->setFields(*listOf({QStringLiteral("^aSkill^bx"), QStringLiteral("line\r\ntwo")}), 52, false, 0);
    db->setField(QStringLiteral("me@example.org"), 24, 0);

    db->copyFieldToTemp(52);
    EXPECT_EQ(itemsOf(*db->getRawFields(52, 1)), itemsOf(*db->getRawFields(52, 0)));
    db->copyFieldOcc(52, 2, 0, 2);
    EXPECT_EQ(itemsOf(*db->getRawFields(52, 2)), QStringList{QStringLiteral("line\\par two")});
    db->copyField(24, 0, 2);
    db->copyField(24, 0, 2);
    EXPECT_EQ(db->getNumOccs(24, 2), 2);

    db->copyShelf(0, 1);
    EXPECT_EQ(db->dump(1), db->dump(0));
}

TEST_F(CareerLogFile, DumpSortsTheShelfByTag)
{
    auto db = open();
    db->setField(QStringLiteral("z"), 66, 1);
    db->setField(QStringLiteral("a"), 10, 1);
    db->setField(QStringLiteral("m"), 24, 1);
    const QString expected = QStringLiteral("<10>a</10>\r\n<24>m</24>\r\n<66>z</66>\r\n");
    EXPECT_EQ(db->dump(1), expected);
    QString raw;
    const int n = IsisRecDump(db->hSpace(), 1, raw, 1000);
    EXPECT_EQ(raw.left(n), expected); // the shelf itself stays sorted
}

TEST_F(CareerLogFile, NewFileIsEmptyAndUnwrittenUntilCommit)
{
    auto db = open();
    EXPECT_TRUE(db->IsEmpty());
    EXPECT_EQ(db->getNumOccs(102, 0), 0); // a new file gets no job-search flags
    const QByteArray before = fileBytes(path());
    db->setField(QStringLiteral("Ann"), 10, 0);
    EXPECT_FALSE(db->IsEmpty());
    EXPECT_EQ(fileBytes(path()), before);
    db->Commit();
    EXPECT_NE(fileBytes(path()), before);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("CLogbackup.mst"))));

    auto again = open();
    EXPECT_EQ(again->getField(10, 0, 4)->Text(), QStringLiteral("Ann"));
}

TEST_F(CareerLogFile, FlagsAndRuntimeFieldsDoNotMakeACareerLogNonEmpty)
{
    auto db = open();
    db->setField(QStringLiteral("t"), 102, 0);
    db->setField(QStringLiteral("nil"), 103, 0);
    db->setField(QStringLiteral("Perfiles"), 1004, 0);
    db->setField(QStringLiteral("ES"), 851, 0);
    db->setField(QStringLiteral("^ax"), 2001, 0);
    EXPECT_TRUE(db->IsEmpty());
    db->setField(QStringLiteral("x"), 2016, 0);
    EXPECT_FALSE(db->IsEmpty());
}

TEST_F(CareerLogFile, IsEmptyIsFalseWhenTheMasterFileIsGone)
{
    auto db = open();
    QFile::remove(path());
    EXPECT_FALSE(db->IsEmpty());
}

TEST_F(CareerLogFile, OpeningARecordWithoutFlagsWritesLongConsistentHistory)
{
    {
        auto db = open();
        db->setField(QStringLiteral("^nAnn"), 10, 0);
        db->Commit();
    }
    const QByteArray committed = fileBytes(path());
    auto db = open();
    for (int tag = 102; tag <= 107; ++tag)
        EXPECT_EQ(db->getField(tag, 0, 4)->Text(), QStringLiteral("nil")) << tag;
    EXPECT_NE(fileBytes(path()), committed); // committed at once
    EXPECT_EQ(fileBytes(m_folder.filePath(QStringLiteral("CLogbackup.mst"))), committed);

    // A record that holds flags is left alone, and the file is not written.
    const QByteArray withFlags = fileBytes(path());
    auto third = open();
    EXPECT_EQ(fileBytes(path()), withFlags);
    EXPECT_EQ(third->getField(106, 0, 4)->Text(), QStringLiteral("nil"));
}

// The language level the wizard's list once offered as "Fluente" (no Spanish word)
// reads as the list's word now; the file takes it at the next commit, not at opening.
TEST_F(CareerLogFile, AnOlderLanguageLevelReadsAsTheListsWordNow)
{
    const QStringList stored = {QStringLiteral("^tInglés^zFluente"), QStringLiteral("^tFrancés^zIntermedio"),
                                QStringLiteral("^tAlemán^z fluente "), QStringLiteral("^tFluente")};
    const QStringList read = {QStringLiteral("^tInglés^zAvanzado"), QStringLiteral("^tFrancés^zIntermedio"),
                              QStringLiteral("^tAlemán^zAvanzado"), QStringLiteral("^tFluente")};
    {
        auto db = open();
        db->setFields(*listOf(stored), 60, true, 0);
        db->setField(QStringLiteral("^tExcel^zFluente"), 61, 0);
        db->setField(QStringLiteral("nil"), 102, 0);
        db->Commit();
    }
    const QByteArray committed = fileBytes(path());
    auto db = open();
    EXPECT_EQ(itemsOf(*db->getFields(60, 0, 4)), read);
    EXPECT_EQ(db->getField(61, 0, 4)->Text(), QStringLiteral("^tExcel^zFluente")); // computer skills: another list
    EXPECT_EQ(fileBytes(path()), committed);
    // A revert reads the file again, as the opening does.
    db->setField(QStringLiteral("^tRuso^zFluente"), 60, 0);
    ASSERT_TRUE(db->Revert());
    EXPECT_EQ(itemsOf(*db->getFields(60, 0, 4)), read);
    db->Commit();
    EXPECT_EQ(itemsOf(*open()->getFields(60, 0, 4)), read);
}

TEST_F(CareerLogFile, BackupsHoldTheFileAsItWasBeforeEachOpening)
{
    {
        auto db = open();
        db->setField(QStringLiteral("t"), 102, 0);
        db->setField(QStringLiteral("one"), 24, 0);
        db->Commit();
    }
    const QByteArray mst1 = fileBytes(path());
    const QByteArray xrf1 = fileBytes(m_folder.filePath(QStringLiteral("CLog.xrf")));
    {
        auto db = open();
        db->setField(QStringLiteral("two"), 24, 0);
        db->Commit();
    }
    EXPECT_EQ(fileBytes(m_folder.filePath(QStringLiteral("CLogbackup.mst"))), mst1);
    EXPECT_EQ(fileBytes(m_folder.filePath(QStringLiteral("CLogbackup.xrf"))), xrf1);
    const QByteArray mst2 = fileBytes(path());
    auto db = open();
    EXPECT_EQ(fileBytes(m_folder.filePath(QStringLiteral("CLogbackup.mst"))), mst2);
    EXPECT_EQ(db->getField(24, 0, 4)->Text(), QStringLiteral("two"));
}

TEST_F(CareerLogFile, CorruptMasterFileLeavesTheBackupUntouched)
{
    {
        auto db = open();
        db->setField(QStringLiteral("t"), 102, 0);
        db->Commit();
    }
    { auto db = open(); } // makes the backup
    const QString backup = m_folder.filePath(QStringLiteral("CLogbackup.mst"));
    const QByteArray goodBackup = fileBytes(backup);
    ASSERT_FALSE(goodBackup.isEmpty());
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a master file at all");
    }
    const QByteArray corrupt = fileBytes(path());
    TestSupport::ReportRecorder reports;
    auto db = std::make_shared<CVelmIsisDB>();
    // The backup is put in its place; the corrupt file is kept aside, never made anew.
    EXPECT_TRUE(db->Create(path()));
    EXPECT_EQ(db->getField(102, 0, 4)->Text(), QStringLiteral("t"));
    EXPECT_EQ(fileBytes(backup), goodBackup);
    const QStringList aside = QDir(m_folder.path()).entryList({QStringLiteral("CLog-dañada-*.mst")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(fileBytes(m_folder.filePath(aside.first())), corrupt);
}

TEST_F(CareerLogFile, AFileThatNeverGotItsRecordOpensAsNew)
{
    {
        auto db = open();
        db->setField(QStringLiteral("t"), 102, 0); // never committed
    }
    TestSupport::ReportRecorder reports;
    auto db = open();
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_TRUE(db->IsEmpty());
    db->setField(QStringLiteral("x"), 24, 0);
    db->Commit();
    EXPECT_EQ(open()->getField(24, 0, 4)->Text(), QStringLiteral("x"));
}

TEST_F(CareerLogFile, PathWithAndWithoutExtensionOpenTheSameFile)
{
    auto db = open();
    db->setField(QStringLiteral("t"), 102, 0);
    db->setField(QStringLiteral("same"), 24, 0);
    db->Commit();
    auto other = std::make_shared<CVelmIsisDB>();
    ASSERT_TRUE(other->Create(m_folder.filePath(QStringLiteral("CLog"))));
    EXPECT_EQ(other->getField(24, 0, 4)->Text(), QStringLiteral("same"));
}

TEST_F(CareerLogFile, IsoExchangeRoundTrips)
{
    auto db = open();
    db->setField(QStringLiteral("t"), 102, 0);
    db->setFields(*listOf({QStringLiteral("^tEspa\u00F1ol^zNativo"), QStringLiteral("^tEnglish^zFluent")}), 60, false, 0);
    db->setField(QStringLiteral("^nZo\u00EB^aM\u00FCller"), 10, 0);
    const QString iso = db->AsIso();
    ASSERT_FALSE(iso.isEmpty());
    EXPECT_TRUE(iso.trimmed().endsWith(QStringLiteral("##")));

    const QString isoPath = m_folder.filePath(QStringLiteral("out.iso"));
    {
        QFile f(isoPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(iso.toUtf8());
    }
    auto imported = std::make_shared<CVelmIsisDB>();
    imported->loadFromIso(isoPath, path(QStringLiteral("Copy")));
    imported->Commit();
    auto reopened = open(QStringLiteral("Copy"));
    EXPECT_EQ(reopened->dump(0), db->dump(0));
}

TEST_F(CareerLogFile, LoadTellsWhetherTheFileHoldsOneRecord)
{
    {
        auto db = open();
        db->setField(QStringLiteral("t"), 102, 0);
        db->Commit();
    }
    auto db = std::make_shared<CVelmIsisDB>();
    EXPECT_TRUE(db->load(path()));
    TestSupport::ReportRecorder reports;
    auto missing = std::make_shared<CVelmIsisDB>();
    EXPECT_FALSE(missing->load(path(QStringLiteral("None"))));
    EXPECT_TRUE(reports.hasReport("CVelmIsisDB", "load"));
}

TEST(GVelmIsisDBFactory, OneInstancePerFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString lower = folder.filePath(QStringLiteral("x.mst"));
    auto first = GVelmIsisDB::Factory(lower);
    ASSERT_TRUE(first);
    EXPECT_EQ(GVelmIsisDB::Factory(lower), first);
    EXPECT_EQ(GVelmIsisDB::Factory(folder.filePath(QStringLiteral("x"))), first);
    EXPECT_EQ(GVelmIsisDB::Factory(folder.filePath(QStringLiteral("sub/../x.mst"))), first);

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.filePath(QStringLiteral("sub"))));
    auto relative = GVelmIsisDB::Factory(QStringLiteral("../x.mst"));
    QDir::setCurrent(previous);
    EXPECT_EQ(relative, first);

    // Another letter case names another file on this file system.
    auto upper = GVelmIsisDB::Factory(folder.filePath(QStringLiteral("X.MST")));
    ASSERT_TRUE(upper);
    EXPECT_NE(upper, first);
    EXPECT_EQ(GVelmIsisDB::Factory(folder.filePath(QStringLiteral("X.MST"))), upper);
}

TEST(GVelmIsisDBFactory, KeepsAFailedOpeningRegistered)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.mst"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("garbage");
    }
    TestSupport::ReportRecorder reports;
    auto db = GVelmIsisDB::Factory(path);
    ASSERT_TRUE(db);
    EXPECT_TRUE(reports.hasReport("CVelmIsisDB", "Create"));
    EXPECT_EQ(GVelmIsisDB::Factory(path), db);
    EXPECT_EQ(db->getField(10, 0, 4)->Text(), QString());
}

} // namespace
