/*
 * Builds dispatch folders in two forms, the older one on ISIS records and the current one on an
 * ini, and checks the conversion from one to the other, the tests that tell them apart and the
 * CManager dialog that lists the older ones. makeOlderFolder() works through an ISIS application
 * of its own and deletes it before returning, while conversion and type tests use the handle held
 * by the fixture. Conversion runs once: its flag must be unset before convert() and is set after
 * it. Dialog tests queue their clicks first, because the dialog call returns only when the window
 * closes.
 */
#include "DispatchFixture.h"
#include "TempRegistry.h"
#include "model/careerdata/GIsis.h"
#include "core/GString.h"
#include "dispatch/CContainsValidDispatch.h"
#include "dispatch/CIsDispatchType.h"
#include "dispatch/CManager.h"
#include "dispatch/GDispatch.h"
#include "platform/isis/IsisLib.h"
#include "platform/isis/IsisSearch.h"
#include "platform/ini/CIniFile.h"
#include "services/GFileSystem.h"
#include "services/CCompanyDbNull.h"

#include <QApplication>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A dispatch folder of the older form made with our own ISIS engine: the
// header record "h", the recipient record "txt" (or "lnk" for a database
// dispatch), the field select table, the inverted file and both documents.
void makeOlderFolder(const QString& name, int type, const QStringList& txt, const QList<int>& linked = {})
{
    const QString dir = GApp::DispatchPath() + name;
    QDir().mkpath(dir);
    // Files in a dispatch folder repeat the folder's name, for example Acme/Acme.mst,
    // Acme/Acme.ini and Acme/Acme_cv.rtf.
    const QString base = dir + QLatin1Char('/') + name;
    const int app = IsisAppNew();
    const int space = IsisSpaNew(app);
    IsisSpaMf(space, base);
    // A failed ASSERT leaves only this helper, not the test that called it, and it compiles only
    // because the function returns void.
    ASSERT_EQ(IsisSpaMfCreate(space), 0);
    auto record = [&](const QList<QPair<int, QString>>& fields) {
        // Both records are built in slot 0 of the space. IsisRecNew starts each one afresh, then
        // the fields are appended in the given order and the record is written.
        IsisRecNew(space, 0);
        for (const auto& f : fields)
            IsisRecFieldAppend(space, 0, f.first, f.second);
        IsisRecWrite(space, 0);
    };
    // The header is written first. The conversion test reads it back: ^g as the create date
    // 20190315, ^e as the print date 20190320, 920 as label 5 and 998 as the dispatch type.
    record({{999, QStringLiteral("h")}, {910, QStringLiteral("^g20190315^e20190320")}, {920, QStringLiteral("5")},
            {998, QString::number(type)}});
    // A database dispatch holds no text of its own, so txt is ignored. Field 711 is repeated once
    // for each linked company: {12, 40, 7} gives three of them, in that order.
    if (type == 0) {
        QList<QPair<int, QString>> fields{{999, QStringLiteral("lnk")}};
        for (int mfn : linked)
            fields.append({711, QString::number(mfn)});
        record(fields);
    } else {
        QList<QPair<int, QString>> fields{{999, QStringLiteral("txt")}};
        // Texts are matched to tags by position: the first goes to 10, the second to 20, the third
        // to 22. A list may be shorter than this table but not longer, or the loop would read past
        // its end.
        const int tags[] = {10, 20, 22, 16, 17, 11, 23};
        for (int i = 0; i < txt.size(); ++i)
            fields.append({tags[i], txt.at(i)});
        record(fields);
    }
    // The select table must be on disk before the space is pointed at it, and both records must be
    // written before the full inversion, which indexes what is there.
    GFileSystem::saveStringToFile(dir + QStringLiteral("/dispatch.fst"), GString::rcFile(590, QStringLiteral("FST")),
                                  false);
    IsisSpaFst(space, dir + QStringLiteral("/dispatch.fst"));
    IsisSpaIf(space, base);
    ASSERT_EQ(GIsis::isisFullInv(space), 0);
    // Ends this helper's use of the files before the code under test opens them through another
    // application handle.
    IsisAppDelete(app);
    GFileSystem::saveStringToFile(base + QStringLiteral("_cv.rtf"), QStringLiteral("{\\rtf1\\ansi Curriculum de Ana\\par}"), false);
    GFileSystem::saveStringToFile(base + QStringLiteral("_cover.rtf"), QStringLiteral("{\\rtf1\\ansi Carta para Acme\\par}"), false);
}

// A folder of the current form: the ini and both documents only.
void makeIniFolder(const QString& name, const QString& ini)
{
    const QString dir = GApp::DispatchPath() + name;
    QDir().mkpath(dir);
    // The text goes to the file as given, so callers supply the line ends themselves. No master
    // file is made, which is what sets this form apart from the older one.
    GFileSystem::saveStringToFile(dir + QLatin1Char('/') + name + QStringLiteral(".ini"), ini, false);
    GFileSystem::saveStringToFile(dir + QLatin1Char('/') + name + QStringLiteral("_cv.rtf"), QStringLiteral("{\\rtf1 a}"), false);
    GFileSystem::saveStringToFile(dir + QLatin1Char('/') + name + QStringLiteral("_cover.rtf"), QStringLiteral("{\\rtf1 b}"), false);
}

QString iniValue(const QString& name, const char* section, const char* key)
{
    // A new CIniFile for each call reads the file as it stands now, not as it was before a
    // conversion.
    CIniFile ini;
    ini.setFileName(GApp::DispatchPath() + name + QLatin1Char('/') + name + QStringLiteral(".ini"));
    return ini.GetString(QString::fromLatin1(section), QString::fromLatin1(key), QString());
}

// The order is that of the tag table in makeOlderFolder(): company, reference, job title, contact,
// contact's position and address, then the text for tag 23. Changing one list means changing the
// other.
const QStringList AcmeOffer = {QStringLiteral("Acme Logística"), QStringLiteral("REF-7"), QStringLiteral("Contable"),
                               QStringLiteral("Ana Ruiz"), QStringLiteral("Directora financiera"),
                               QStringLiteral("Calle Mayor 1"), QStringLiteral("InfoJobs")};

class OlderDispatches : public DispatchTest {
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        // The registry member already exists when SetUp runs, so the key is created with the
        // temporary registry in place.
        GApp::createKey();
        app = IsisAppNew();
    }
    void TearDown() override
    {
        IsisAppDelete(app);
        DispatchTest::TearDown();
    }
    // The null company database is enough for dispatches that carry their own texts. The test with
    // linked companies passes its own database instead.
    void convert() { GDispatch::convertFromIsisToIni(app, nullptr, std::make_shared<CCompanyDbNull>(), nullptr); }

    TempRegistry registry;
    int app = 0;
};

} // namespace

TEST_F(OlderDispatches, ConversionWritesTheIniFromTheOlderRecordsOnce)
{
    makeOlderFolder(QStringLiteral("Acme"), 1, AcmeOffer);
    makeIniFolder(QStringLiteral("Nuevo"), QStringLiteral("[general]\r\ntype=2\r\n"));
    // If the flag were already set, convert() would do nothing and the checks below would test an
    // unconverted folder.
    ASSERT_FALSE(GDispatch::ConvertedFromIsisToIni());
    convert();
    EXPECT_TRUE(GDispatch::ConvertedFromIsisToIni());

    struct Row { const char* section; const char* key; QString value; };
    const Row rows[] = {
        {"jobOffer", "refCode", QStringLiteral("REF-7")},
        {"jobOffer", "jobTitle", QStringLiteral("Contable")},
        {"jobOffer", "companyName", QStringLiteral("Acme Logística")},
        {"jobOffer", "address", QStringLiteral("Calle Mayor 1")},
        {"jobOffer", "contactName", QStringLiteral("Ana Ruiz")},
        {"jobOffer", "contactPosition", QStringLiteral("Directora financiera")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(iniValue(QStringLiteral("Acme"), r.section, r.key), r.value) << r.key;

    // The converted dispatch opens in the current form with its documents.
    CDispatch opened;
    opened.Create(0, nullptr, nullptr, nullptr);
    ASSERT_TRUE(opened.OpenDispatch(QStringLiteral("Acme")));
    // The 1 stored in field 998 has become dtAnswerToPost.
    EXPECT_EQ(opened.DispatchType(), dtAnswerToPost);
    EXPECT_EQ(opened.LabelId(), 5);
    EXPECT_EQ(opened.CreateDate(), QStringLiteral("20190315"));
    EXPECT_EQ(opened.PrintDate(), QStringLiteral("20190320"));
    EXPECT_EQ(opened.CompanyName(), QStringLiteral("Acme Logística"));
    EXPECT_TRUE(plain(opened.ResumeAsRTF()).contains(QStringLiteral("Curriculum de Ana")));
    EXPECT_TRUE(plain(opened.CoverAsRtf()).contains(QStringLiteral("Carta para Acme")));
    // Lets go of Acme before its ini is replaced underneath it.
    opened.CloseDispatch();

    // The folder of the current form kept its own ini.
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Nuevo"), QStringLiteral(".ini"))), QByteArray("[general]\r\ntype=2\r\n"));

    // A second run does nothing, even over a changed ini.
    const QString acmeIni = filePath(QStringLiteral("Acme"), QStringLiteral(".ini"));
    // Type 3 serves as a marker: the ISIS records still say 1, so a second conversion would
    // overwrite it.
    GFileSystem::saveStringToFile(acmeIni, QStringLiteral("[general]\r\ntype=3\r\n"), false);
    convert();
    EXPECT_EQ(fileBytes(acmeIni), QByteArray("[general]\r\ntype=3\r\n"));

    GDispatch::setConvertedFromIsisToIni(false);
    EXPECT_FALSE(GDispatch::ConvertedFromIsisToIni());
}

TEST_F(OlderDispatches, FoldersWithoutAReadableHeaderGetNoIni)
{
    makeOlderFolder(QStringLiteral("Roto"), 1, AcmeOffer);
    // Without the master file the header record cannot be read, though the other files of the
    // folder are still there. Vacio covers the folder with nothing in it.
    QFile::remove(filePath(QStringLiteral("Roto"), QStringLiteral(".mst")));
    QDir().mkpath(GApp::DispatchPath() + QStringLiteral("Vacio"));
    convert();
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("Roto"), QStringLiteral(".ini"))));
    EXPECT_FALSE(QFile::exists(filePath(QStringLiteral("Vacio"), QStringLiteral(".ini"))));
    // Folders that could not be converted do not hold back the flag, so a later run will not try
    // them again.
    EXPECT_TRUE(GDispatch::ConvertedFromIsisToIni());
}

namespace {
// Records the record numbers whose names are asked for.
class NamingCompanyDb : public CCompanyDbNull {
public:
    QString MapMfnToName(qint32 lMfn) override
    {
        // Keeps order and repeats, so a test can see exactly which numbers were asked for and how
        // often.
        asked << lMfn;
        return QStringLiteral("Empresa %1").arg(lMfn);
    }
    QList<qint32> asked;
};
} // namespace

TEST_F(OlderDispatches, ADatabaseDispatchReadsItsLinkedCompaniesByNumber)
{
    makeOlderFolder(QStringLiteral("Sector"), 0, {}, {12, 40, 7});
    auto db = std::make_shared<NamingCompanyDb>();
    GDispatch::convertFromIsisToIni(app, nullptr, db, nullptr);
    // The numbers are asked for in the order of the 711 fields, not sorted, and once each.
    EXPECT_EQ(db->asked, QList<qint32>({12, 40, 7}));
    EXPECT_EQ(iniValue(QStringLiteral("Sector"), "main", "type"), QStringLiteral("0"));
}

TEST_F(OlderDispatches, FolderTestsTellTheOlderFormAndItsType)
{
    makeOlderFolder(QStringLiteral("Acme"), 1, AcmeOffer);
    makeOlderFolder(QStringLiteral("Rapido"), 3, AcmeOffer);
    makeIniFolder(QStringLiteral("Nuevo"), QStringLiteral("[general]\r\ntype=2\r\n"));
    CContainsValidDispatch valid;
    struct Row { const char* name; bool older; };
    // The last four rows give names that are missing, climb out, are empty or are nested; each
    // must be answered with false.
    for (const Row r : {Row{"Acme", true}, Row{"Rapido", true}, Row{"Nuevo", false}, Row{"Falta", false},
                        Row{"..", false}, Row{"", false}, Row{"a/b", false}})
        EXPECT_EQ(valid.Exec(QString::fromUtf8(r.name)), r.older) << r.name;
    CIsDispatchType answers;
    // The object is bound to one type. Acme (1) matches, Rapido is of the older form but has type
    // 3, and Nuevo has no ISIS records to read a type from.
    answers.Create(app, dtAnswerToPost);
    EXPECT_TRUE(answers.Exec(QStringLiteral("Acme")));
    EXPECT_FALSE(answers.Exec(QStringLiteral("Rapido")));
    EXPECT_FALSE(answers.Exec(QStringLiteral("Nuevo")));
}

TEST_F(OlderDispatches, ManagerListsOnlyOlderFoldersAndAnswersEachMode)
{
    makeOlderFolder(QStringLiteral("A"), 1, AcmeOffer);
    makeOlderFolder(QStringLiteral("B"), 2, AcmeOffer);
    makeIniFolder(QStringLiteral("C"), QStringLiteral("[general]\r\ntype=2\r\n"));
    // The refused names in the save as part raise messages; the recorder keeps them in
    // modalRequests() for the checks at the end.
    TestSupport::installModalRecorder();

    auto listed = [](CManager& m) {
        QStringList names;
        for (int i = 0; i < m.list()->count(); ++i)
            names << m.list()->item(i)->text();
        // Sorted so that the comparisons do not depend on the order of the rows.
        names.sort();
        return names;
    };
    // Runs the dialog; the step acts on the shown window.
    auto run = [](CManager& m, int (CManager::*dialog)(QString&), const std::function<void()>& step, QString& name) {
        // Queued before the dialog is started, because that call blocks. The timer fires once the
        // dialog's own event loop runs, and the step must close the window or the call never
        // returns.
        QTimer::singleShot(0, &m, step);
        return (m.*dialog)(name);
    };
    auto select = [](CManager& m, const QString& text) {
        // The text must be in the list, since first() needs at least one match.
        const auto items = m.list()->findItems(text, Qt::MatchExactly);
        m.list()->setCurrentItem(items.first());
        // Setting the current item from code does not emit itemClicked, so the click is raised by
        // hand.
        emit m.list()->itemClicked(items.first());
    };

    {   // Open: select and OK gives the name; Esc gives 2.
        CManager m;
        m.Create(false, QString());
        // Filled in by the dialog when it is confirmed; the return value is 1 for OK and 2 for
        // cancel.
        QString name;
        EXPECT_EQ(run(m, &CManager::OpenDispatch, [&] {
            EXPECT_EQ(listed(m), QStringList({"A", "B"}));
            EXPECT_FALSE(m.nameBox()->isVisible());
            select(m, QStringLiteral("B"));
            m.okButton()->click();
        }, name), 1);
        EXPECT_EQ(name, QStringLiteral("B"));
        EXPECT_EQ(run(m, &CManager::OpenDispatch, [&] { m.cancelButton()->click(); }, name), 2);
        // Double-clicking an item confirms at once; the list shows each name once.
        EXPECT_EQ(run(m, &CManager::OpenDispatch, [&] {
            EXPECT_EQ(m.list()->count(), 2);
            const auto item = m.list()->findItems(QStringLiteral("A"), Qt::MatchExactly).first();
            m.list()->setCurrentItem(item);
            emit m.list()->itemDoubleClicked(item);
        }, name), 1);
        EXPECT_EQ(name, QStringLiteral("A"));
    }
    {   // Delete: the open dispatch is not offered.
        CManager m;
        // With true and a name, that name is taken as the open dispatch: A exists on disk but must
        // be absent from the list.
        m.Create(true, QStringLiteral("A"));
        QString name;
        EXPECT_EQ(run(m, &CManager::DeleteDispatch, [&] {
            EXPECT_EQ(listed(m), QStringList({"B"}));
            select(m, QStringLiteral("B"));
            m.okButton()->click();
        }, name), 1);
        EXPECT_EQ(name, QStringLiteral("B"));
    }
    {   // Save as: an existing name and a reserved one are refused, a new one is given back.
        CManager m;
        m.Create(true, QStringLiteral("A"));
        QString name;
        // Clears earlier requests, so that front() below is the refusal of B.
        TestSupport::modalRequests().clear();
        EXPECT_EQ(run(m, &CManager::saveAs, [&] {
            EXPECT_TRUE(m.nameBox()->isVisible());
            m.nameBox()->setText(QStringLiteral("B"));
            m.okButton()->click();
            // A refused name leaves the window open, which lets one step try three names in a row.
            EXPECT_TRUE(m.isVisible());
            // CON is a device name on Windows, so no folder there can bear it.
            m.nameBox()->setText(QStringLiteral("CON"));
            m.okButton()->click();
            EXPECT_TRUE(m.isVisible());
            m.nameBox()->setText(QStringLiteral("D"));
            m.okButton()->click();
        }, name), 1);
        EXPECT_EQ(name, QStringLiteral("D"));
        // At least one message for each of the two refusals.
        ASSERT_GE(TestSupport::modalRequests().size(), 2u);
        EXPECT_TRUE(TestSupport::modalRequests().front().text.contains(QStringLiteral("El archivo B ya existe.")));
    }
}

TEST_F(OlderDispatches, ManagerNameLimitFollowsTheDispatchesFolderLength)
{
    CManager m;
    m.Create(false, QString());
    // Half of what the folder's path leaves of 60 characters. A path of 20 gives 20. Halves go to
    // the even number in the default rounding mode, so 25 gives 17.5 and then 18, while 27 gives
    // 16.5 and then 16.
    const double room = (60.0 - double(GApp::DispatchPath().size())) / 2.0;
    EXPECT_EQ(m.nameLimit(), int(std::nearbyint(room)));
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save a picture of the window.
TEST_F(OlderDispatches, ManagerScreenshot)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    // Saving an image does not create missing folders.
    QDir().mkpath(folder);
    for (const char* name : {"Acme Contable", "Hospital Central", "Ayuntamiento"})
        makeOlderFolder(QString::fromUtf8(name), 1, AcmeOffer);
    CManager m;
    m.Create(false, QString());
    QString name;
    QTimer::singleShot(0, &m, [&] {
        // The second row, which exists because three folders were made above.
        const auto item = m.list()->item(1);
        m.list()->setCurrentItem(item);
        emit m.list()->itemClicked(item);
        // Several passes let pending layout and paint events run before the picture is taken.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        EXPECT_TRUE(m.grab().save(folder + QStringLiteral("/dispatch-manager.png")));
        // Ends the dialog; without it saveAs() below would not return.
        m.cancelButton()->click();
    });
    m.saveAs(name);
}
