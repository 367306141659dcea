/*
 * Checks a career log object against master files in a temporary folder, and the composite that
 * forwards its calls to whichever log is active. Tests that need stored content write the file
 * first through a separate database, then open it through the object under test. Wizard runs are
 * driven by raising the controller's events by hand, with listeners that keep what they hear in
 * local variables. The order of steps matters in those tests, because a controller is dropped as
 * soon as it reports how its run ended.
 */
#include "../core/RecordingPresenters.h"
#include "OwnDataFolder.h"
#include "TestSupport.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CPair.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "generation/CFastResumeMaker.h"
#include "platform/isis/IsisLib.h"
#include "services/GApp.h"
#include "wizard/CPersonalInfoController.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// A career log written beforehand, as an earlier run left it.
void writeCareerLog(const QString& path, const QStringList& dumpLines, int situation)
{
    // Per-user paths such as ana/CareerLog.mst may lie in folders that do not exist yet. mkpath
    // creates the missing levels and also succeeds when they are already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    CVelmIsisDB db;
    // A fatal assertion returns from this helper, not from the test that called it: the test goes
    // on and fails later at its own expectations. Such assertions also require the function to
    // return void.
    ASSERT_TRUE(db.Create(path));
    // The whole record goes in as one text, a <tag>...</tag> line per occurrence, parted by CR LF
    // with none after the last line. A result of 0 means success.
    ASSERT_EQ(IsisRecUpdate(db.hSpace(), 0, dumpLines.join(QStringLiteral("\r\n"))), 0);
    // A negative situation leaves those fields out of the file. The store works on the record that
    // the dump has just filled, so it belongs after the update and before the commit.
    if (situation >= 0)
        CJobSearchSituationPersister::store(db, situation);
    // The test opens the path with another object once this database is gone, so the record has to
    // be in the file by now.
    db.Commit();
}

// Whether record 1 of the master file was ever written.
bool committed(const QString& path)
{
    // Opens an application and a space of its own, so the answer comes from the file and not from
    // a database the test still holds open.
    const int app = IsisAppNew();
    const int space = IsisSpaNew(app);
    QString name = path;
    // The master file is named without its extension: chop(4) turns CLog.mst into CLog, so the
    // path passed in must end in a four-character extension.
    name.chop(4);
    // Both calls return 0 on success, and the record is read only if the file could be opened. A
    // missing file and a file without record 1 therefore both count as not written.
    const bool written = IsisSpaMf(space, name) == 0 && IsisRecRead(space, 0, 1) == 0;
    IsisAppDelete(app);
    return written;
}

// googletest builds a new fixture for each test, so each one has its own temporary folder and
// equal file names in two tests do not meet.
class PersonalInfo : public ::testing::Test {
protected:
    // Takes the name without extension and only forms the path; nothing is created on disk.
    QString path(const QString& name = QStringLiteral("CLog")) const
    {
        return m_folder.filePath(name + QStringLiteral(".mst"));
    }
    // Serves for both kinds of path: where writeCareerLog has left a file, its record is loaded,
    // and where there is none a new log is started.
    std::shared_ptr<CPersonalInfo> make(const QString& mst)
    {
        auto info = std::make_shared<CPersonalInfo>();
        info->Create(0, mst);
        return info;
    }
    QTemporaryDir m_folder;
};

} // namespace

// The check for the file comes last, so it also shows that reading the fields, the situation and
// the emptiness of a new log does not write it.
TEST_F(PersonalInfo, ANewCareerLogStartsAsAFirstJobWithoutBeingWritten)
{
    const auto info = make(path());
    EXPECT_EQ(info->FullPathToMst(), path());
    // Situation 0 is kept as "t" in field 102. Situation 3, by contrast, shows as "nil" in fields
    // 102 to 107 in the dump that RemoveRuntimeFieldsLeavesTheRestOfTheShelf expects.
    EXPECT_EQ(info->DB()->getField(102, 0, 4)->Text(), QStringLiteral("t"));
    EXPECT_EQ(info->JobSearchSituation(), 0);
    // The situation flags alone leave the career log empty.
    EXPECT_TRUE(info->IsEmpty());
    EXPECT_FALSE(committed(path()));
}

// Seven patterns can be stored, but reading gives four answers: 0, 1, 2 and 3 come back unchanged,
// while 4, 5 and 6 fall into the group of 1.
TEST_F(PersonalInfo, AnExistingCareerLogKeepsItsSituationReadByGroup)
{
    struct Case {
        int stored;
        int read;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 1}, {6, 1}};
    for (const auto& c : cases) {
        // A separate file for each case, CLog0 to CLog6, because logs opened on one path share a
        // database and a case could then see the fields of another.
        const QString mst = path(QStringLiteral("CLog%1").arg(c.stored));
        writeCareerLog(mst, {QStringLiteral("<10>^nAna</10>")}, c.stored);
        const auto info = make(mst);
        EXPECT_FALSE(info->IsEmpty()) << c.stored;
        EXPECT_EQ(info->JobSearchSituation(), c.read) << c.stored;
    }
    // Writing stores the exact pattern; reading groups it again.
    const auto info = make(path(QStringLiteral("CLog0")));
    info->setJobSearchSituation(6);
    // Attached to the log's own database, so it reads the same record whether or not the change
    // has reached the disk.
    CJobSearchSituationPersister exact;
    exact.Create(info->DB());
    EXPECT_EQ(exact.JobSearchSituation(), 6);
    EXPECT_EQ(info->JobSearchSituation(), 1);
}

TEST_F(PersonalInfo, TwoPersonalInformationsOfOneFileShareItsDatabase)
{
    // Both temporary logs live until the end of the full expression, so they exist side by side
    // while their databases are compared. Split into two statements, the first log could be gone
    // before the second opens the file.
    EXPECT_EQ(make(path())->DB(), make(path())->DB());
    EXPECT_NE(make(path())->DB(), make(path(QStringLiteral("Other")))->DB());
}

// Field 10 supplies the name: subfield d is the title, n the first name and a the last name. No
// gender is written in the record, yet Name() reports one for this content.
TEST_F(PersonalInfo, ReadTheNameAndTheEmailOfTheStoredRecord)
{
    writeCareerLog(path(),
                   {QStringLiteral("<10>^dSra.^nAna María^aRuiz Gil</10>"),
                    QStringLiteral("<24>ana") + QChar(30) + QStringLiteral("1@example.com</24>"),
                    QStringLiteral("<66>Primera\\par segunda</66>")},
                   3);
    const auto info = make(path());
    const CName name = info->Name();
    EXPECT_EQ(name.Title(), QStringLiteral("Sra."));
    EXPECT_EQ(name.FirstName(), QStringLiteral("Ana María"));
    EXPECT_EQ(name.LastName(), QStringLiteral("Ruiz Gil"));
    EXPECT_TRUE(name.SUFFIX().isEmpty());
    EXPECT_EQ(name.Gender(), eFemale);
    // Stored escapes are undone; line breaks stay as stored.
    EXPECT_EQ(info->Email(), QStringLiteral("ana#1@example.com"));
    EXPECT_EQ(info->getFirstOcc(66), QStringLiteral("Primera\\par segunda"));
    EXPECT_TRUE(info->getFirstOcc(67).isEmpty());

    // This path has no file and so no field 10. Name() still returns an object that can be used,
    // with empty text and an undetermined gender.
    const CName nobody = make(path(QStringLiteral("Empty")))->Name();
    EXPECT_TRUE(nobody.toString().isEmpty());
    EXPECT_EQ(nobody.Gender(), eUndetermined);
}

// A field counts as empty when it is absent and also when it holds subfield marks without text:
// ^s^z^v is empty, while ^tMóvil^z is not, although its z has no text.
TEST_F(PersonalInfo, TellWhetherAFieldIsEmpty)
{
    writeCareerLog(path(),
                   {QStringLiteral("<14>^s^z^v</14>"), QStringLiteral("<24>ana@example.com</24>"),
                    QStringLiteral("<20>^tMóvil^z</20>")},
                   3);
    const auto info = make(path());
    // Tag 24 ends up filled on shelf 0 and gone from shelf 1, so an answer that ignored the shelf
    // argument would fail one of the two cases.
    info->DB()->copyShelf(0, 1);
    info->DB()->zapField(24, 1);
    struct Case {
        int tag;
        int shelf;
        bool empty;
    };
    const Case cases[] = {
        {99, 0, true}, {14, 0, true}, {24, 0, false}, {20, 0, false}, {24, 1, true}, {14, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(info->IsFieldEmpty(c.tag, c.shelf), c.empty) << c.tag << " on " << c.shelf;
}

TEST_F(PersonalInfo, KeepTheRecordAsDumpAndIsoText)
{
    const auto info = make(path());
    info->DB()->setField(QStringLiteral("^nAna"), 10, 0);
    // Tag 10 is listed before 102 although 102 was set first, when the log was created. Each line
    // ends in CR LF, the last one too.
    EXPECT_EQ(info->getRawData(), QStringLiteral("<10>^nAna</10>\r\n<102>t</102>\r\n"));
    const QString iso = info->AsIso();
    EXPECT_TRUE(iso.contains(QStringLiteral("^nAna"))) << iso.toStdString();
    // The ISO text is made from the written record.
    EXPECT_TRUE(committed(path()));
}

// One log goes through two runs. In the first, the controller is announced, a help request is
// passed on and a save is reported; the second ends without a save. In both, the report of the end
// makes the log let go of its controller.
TEST_F(PersonalInfo, RunTheWizardAndHearWhenItSaved)
{
    const auto info = make(path());
    std::shared_ptr<IWizardController> started;
    // The listeners write to local variables by reference, so those variables have to stay alive
    // for as long as events are raised.
    info->beforeRunningWizard.connect([&](const std::shared_ptr<IWizardController>& c) { started = c; });
    std::vector<CPersonalInfo*> saved;
    info->PersonalInfoChanged.connect([&](CPersonalInfo* sender) { saved.push_back(sender); });
    ObjectRef helpShown;
    info->beforeRedisplayingHelpWindow.connect([&](const ObjectRef& help) { helpShown = help; });

    const auto firstPage = std::make_shared<CPair>();
    // The page list is only counted here, so a plain CPair can take the place of a page.
    info->runWizard({GVariant::fromObject(firstPage)});
    // This local reference keeps the controller alive after the log has dropped it, which is what
    // allows the event to be raised once more further down.
    const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(info->WizardController());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(started, info->WizardController());
    EXPECT_EQ(controller->careerLog(), info.get());
    ASSERT_EQ(controller->Pages().size(), 1);

    const auto help = std::make_shared<CPair>();
    controller->raiseBeforeRedisplayingHelpWindow(help);
    EXPECT_EQ(helpShown, help);
    // Until the wizard says how it ended, the controller stays.
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(info->WizardController(), controller);

    controller->raisePersonalInfoChanged(true);
    // The log passes itself as the sender, so one listener could serve several logs and tell them
    // apart.
    EXPECT_EQ(saved, std::vector<CPersonalInfo*>{info.get()});
    EXPECT_EQ(info->WizardController(), nullptr);
    // A controller that was let go is not heard any more.
    controller->raisePersonalInfoChanged(true);
    EXPECT_EQ(saved.size(), 1u);

    // A run that ends without saving raises nothing, and drops the controller.
    info->runWizard({});
    // The finished first run does not block a second one on the same log, and an empty page list
    // is enough to get a controller.
    info->WizardController()->raisePersonalInfoChanged(false);
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(info->WizardController(), nullptr);
}

TEST_F(PersonalInfo, MakeAOneStepResumeMakerOverItself)
{
    const auto info = make(path());
    // Three texts of one type follow each other as theme, style sheet and name, so swapping two
    // would still compile. The distinct values show where each one ends up.
    const auto maker = info->FastResumeMaker(QStringLiteral("tema"), QStringLiteral("hoja"),
                                             QStringLiteral("Mi CV"));
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->careerLog(), info.get());
    EXPECT_EQ(maker->Theme(), QStringLiteral("tema"));
    EXPECT_EQ(maker->StyleSheet(), QStringLiteral("hoja"));
    EXPECT_EQ(maker->Name(), QStringLiteral("Mi CV"));
    // The first maker is still held, so its address cannot be reused and different pointers do
    // mean different objects.
    EXPECT_NE(info->FastResumeMaker(QString(), QString(), QString()), maker);
}

// Fills shelf 1 from the stored record, adds the runtime fields and takes them off again. The
// stored occurrences survive with their text unchanged, but not in their first order: 41 is
// expected at the end, behind the situation fields.
TEST_F(PersonalInfo, RemoveRuntimeFieldsLeavesTheRestOfTheShelf)
{
    writeCareerLog(path(),
                   {QStringLiteral("<10>^nAna</10>"), QStringLiteral("<41>^a2001^bGrado</41>"),
                    QStringLiteral("<43>^aIT^b2001^e2004^nSoporte^qRed nueva</43>"),
                    QStringLiteral("<60>^tInglés</60>"), QStringLiteral("<66>Voluntariado</66>")},
                   3);
    const auto info = make(path());
    const auto db = info->DB();
    db->zapShelf(1);
    db->copyShelf(0, 1);
    db->addRuntimeFields(false);
    info->removeRuntimeFields(1);
    QString buffer;
    // The result is the length of the dump, so only that many characters of the buffer are
    // compared. With a negative result, left() would return the whole buffer.
    const int n = IsisRecDump(db->hSpace(), 1, buffer, 0x400000);
    EXPECT_EQ(buffer.left(n),
              QStringLiteral("<10>^nAna</10>\r\n<43>^aIT^b2001^e2004^nSoporte^qRed nueva</43>\r\n"
                             "<60>^tInglés</60>\r\n<66>Voluntariado</66>\r\n<102>nil</102>\r\n"
                             "<103>nil</103>\r\n<104>nil</104>\r\n<105>nil</105>\r\n"
                             "<106>nil</106>\r\n<107>nil</107>\r\n<41>^a2001^bGrado</41>\r\n"));
}

// The data folder is a member, so it is in place before a test body asks GApp for a path.
class Composite : public ::testing::Test {
protected:
    // Create loads the log at GApp::CareerLogPath(), so a test that wants content there has to
    // write the file before calling this.
    std::shared_ptr<CPersonalInfoComposite> make()
    {
        auto composite = std::make_shared<CPersonalInfoComposite>();
        composite->Create(0);
        return composite;
    }
    OwnDataFolder m_data;
};

TEST_F(Composite, LoadsTheDefaultCareerLogAndForwardsToIt)
{
    // Situation 5 is chosen because it reads back as 1, which shows that the composite passes on
    // the grouped value of the log and not the stored pattern.
    writeCareerLog(GApp::CareerLogPath(),
                   {QStringLiteral("<10>^dD.^nLuis^aGil</10>"), QStringLiteral("<24>luis@example.com</24>")},
                   5);
    const auto composite = make();
    ASSERT_NE(composite->getActive(), nullptr);
    EXPECT_EQ(composite->getActive()->FullPathToMst(), GApp::CareerLogPath());
    EXPECT_EQ(composite->Name().toString(), QStringLiteral("D. Luis Gil"));
    EXPECT_EQ(composite->Name().Gender(), eMale);
    EXPECT_EQ(composite->Email(), QStringLiteral("luis@example.com"));
    EXPECT_EQ(composite->getFirstOcc(10), QStringLiteral("^dD.^nLuis^aGil"));
    EXPECT_FALSE(composite->IsEmpty());
    EXPECT_EQ(composite->JobSearchSituation(), 1);
    composite->setJobSearchSituation(2);
    // Read from the log itself, not through the composite, to show that the setter reached it.
    EXPECT_EQ(composite->getActive()->JobSearchSituation(), 2);
    EXPECT_FALSE(composite->AsIso().isEmpty());
    EXPECT_TRUE(composite->getRawData().startsWith(QStringLiteral("<10>^dD.^nLuis^aGil</10>")));
    EXPECT_EQ(composite->FastResumeMaker(QString(), QString(), QString())->careerLog(),
              composite->getActive().get());
    EXPECT_FALSE(composite->Value().isValid());
}

// Fixes the order inside subscribeMe: the new presenter is told first and joins the list
// afterwards. Swapping the steps would let the second presenter hear the nested save as well.
TEST_F(Composite, ANewPresenterHearsChangedBeforeItIsSubscribed)
{
    const auto composite = make();
    QStringList log;
    const auto first = std::make_shared<ValueRecorder>(log, QStringLiteral("first"));
    const auto second = std::make_shared<ValueRecorder>(log, QStringLiteral("second"));
    composite->subscribeMe(first);
    // While the second presenter hears its first Changed, a save is told to
    // the presenters subscribed so far: the second is not among them yet.
    second->onChanged = [&](IValueModel&) {
        second->onChanged = nullptr;
        composite->runWizard({});
        composite->getActive()->WizardController()->raisePersonalInfoChanged(true);
    };
    // The log reads in order: the first presenter's greeting on subscribing, the second's own
    // greeting, and then the nested save, which reaches the first alone.
    composite->subscribeMe(second);
    EXPECT_EQ(log, (QStringList{QStringLiteral("first:changed:"), QStringLiteral("second:changed:"),
                                QStringLiteral("first:changed:")}));

    // With both presenters subscribed, a save reaches them in the order in which they subscribed.
    log.clear();
    composite->runWizard({});
    composite->getActive()->WizardController()->raisePersonalInfoChanged(true);
    EXPECT_EQ(log, (QStringList{QStringLiteral("first:changed:"), QStringLiteral("second:changed:")}));
    // A run that ends without a save tells nobody.
    log.clear();
    composite->runWizard({});
    composite->getActive()->WizardController()->raisePersonalInfoChanged(false);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Composite, SetActiveTellsThePresentersOnlyForAKnownKey)
{
    const auto composite = make();
    QStringList log;
    // Subscribing already logs one Changed, hence the clear that follows. The test keeps no
    // reference to the presenter, which still hears the change at the end because the composite
    // holds it.
    composite->subscribeMe(std::make_shared<ValueRecorder>(log, QStringLiteral("p")));
    log.clear();
    const auto active = composite->getActive();

    ReportRecorder recorder;
    composite->setActive(QStringLiteral("/no/such/CLog.mst"));
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CPersonalInfoComposite"), QStringLiteral("setActive")));
    // Fatal, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(recorder.reports().empty());
    EXPECT_EQ(recorder.reports().back().description,
              QStringLiteral("/no/such/CLog.mst was not found in m_rCareerLogs map!"));
    EXPECT_EQ(composite->getActive(), active);
    EXPECT_TRUE(log.isEmpty());

    // A known key tells the presenters even if its log is the active one already.
    composite->setActive(GApp::CareerLogPath());
    EXPECT_EQ(composite->getActive(), active);
    EXPECT_EQ(log, QStringList{QStringLiteral("p:changed:")});
}

// Listeners connect to the composite alone, while the events start at the controller of the active
// log and arrive with the same objects.
TEST_F(Composite, PassesOnTheActiveCareerLogsWizardEvents)
{
    const auto composite = make();
    std::shared_ptr<IWizardController> started;
    composite->beforeRunningWizard.connect([&](const std::shared_ptr<IWizardController>& c) { started = c; });
    ObjectRef helpShown;
    composite->beforeRedisplayingHelpWindow.connect([&](const ObjectRef& help) { helpShown = help; });
    composite->runWizard({});
    const auto controller = composite->getActive()->WizardController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(started, controller);
    const auto help = std::make_shared<CPair>();
    controller->raiseBeforeRedisplayingHelpWindow(help);
    EXPECT_EQ(helpShown, help);
}

// Keeps the last folder and the file name, joined by a slash. A bare file name has an empty folder
// part, so CareerLog.mst becomes /CareerLog.mst with the slash in front.
TEST(CPersonalInfoComposite, GetFolderAndFileKeepsTheInnermostFolder)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ana/datos/m/ana/CareerLog.mst", "ana/CareerLog.mst"},
        {"m/CareerLog", "m/CareerLog"},
        {"CareerLog.mst", "/CareerLog.mst"},
    };
    // The result depends on the text passed in, so no Create and no career log are needed.
    CPersonalInfoComposite composite;
    for (const auto& c : cases)
        EXPECT_EQ(composite.getFolderAndFile(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.path;
}

// Drops the folders and the extension. The folder ana.v2 is there to show that a dot in a folder
// name does not cut the result short.
TEST(CPersonalInfoComposite, RelativePathToMstIsTheFileTitle)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ana/datos/CareerLog.mst", "CareerLog"},
        {"CareerLog", "CareerLog"},
        {"/datos/m/ana.v2/Bitacora.mst", "Bitacora"},
        {"", ""},
    };
    CPersonalInfoComposite composite;
    for (const auto& c : cases)
        EXPECT_EQ(composite.getRelativePathToMst(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
            << c.path;
}

// User logs are chosen by the name of their folder, such as "ana", while the default log is chosen
// by its full path. Both kinds of key go to the same setActive.
TEST_F(Composite, LoadsOneCareerLogPerUserFolder)
{
    // The folder names are appended directly, so this path has to end in a slash.
    const QString users = GApp::MultipleCareerLogPath();
    writeCareerLog(users + QStringLiteral("ana/CareerLog.mst"), {QStringLiteral("<10>^nAna</10>")}, 3);
    writeCareerLog(users + QStringLiteral("luis/CareerLog.mst"), {QStringLiteral("<10>^nLuis</10>")}, 3);
    const auto composite = make();
    // Cleared after the composite is made, so that what is counted below comes from loading the
    // user folders.
    TestSupport::modalRequests().clear();
    composite->loadMultipleCareerLog(0);
    EXPECT_TRUE(TestSupport::modalRequests().empty());
    // The folders in name order: the last one is active.
    EXPECT_EQ(composite->Name().FirstName(), QStringLiteral("Luis"));
    composite->setActive(QStringLiteral("ana"));
    EXPECT_EQ(composite->Name().FirstName(), QStringLiteral("Ana"));
    // The default log can still be chosen after the user logs were loaded. No file was written for
    // it, so its name is empty.
    composite->setActive(GApp::CareerLogPath());
    EXPECT_TRUE(composite->Name().FirstName().isEmpty());
}

// Finding no user log is told to the user in a single message and leaves the active log as it was.
TEST_F(Composite, SaysSoWhenThereIsNoUserFolder)
{
    const auto composite = make();
    const auto active = composite->getActive();
    TestSupport::modalRequests().clear();
    composite->loadMultipleCareerLog(0);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests().front().text,
              QStringLiteral("No hay ninguna bitácora en ") + GApp::MultipleCareerLogPath());
    EXPECT_EQ(TestSupport::modalRequests().front().caption, QStringLiteral("Brandelmosquin"));
    EXPECT_EQ(composite->getActive(), active);
}
