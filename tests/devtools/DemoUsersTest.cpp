/*
 * Tests the sample users from three sides: the keyed collection that holds them, the career logs
 * installed for them, and the resumes the batch generator makes from those logs. The people table
 * is the common reference, giving each person's folder, name and expected flag. The GDemo tests
 * rely on DevtoolsFixture, whose constructor installs the logs before the test body runs.
 */
#include "DevtoolsFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/IValuePresenter.h"
#include "devtools/FPuntaPala.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CDemoUser.h"
#include "shell/CDemoUsers.h"
#include "shell/GDemo.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Writes down what it is told.
class RecordingPresenter : public IValuePresenter {
public:
    QStringList heard;
    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IValueModel&) override { heard << QStringLiteral("beforeChange"); }
    void Changed(IValueModel&) override { heard << QStringLiteral("Changed"); }
};

// The folder names both the path part below "m/" and the career log to activate. The flag is the
// tag of the one field expected to hold "t" for this person.
struct Person { const char* folder; const char* name; const char* firstName; int situationFlag; };
// The order matters: the model root test matches row i with the user whose key is 784 + i, so
// Marta is 784 and Andrés 787.
const Person people[] = {
    {"marta", "Marta Gil Serrano", "Marta", 102},
    {"daniel", "Daniel Ortega Ruiz", "Daniel", 103},
    {"carmen", "Carmen Navarro Lozano", "Carmen", 106},
    {"andres", "Andrés Molina Cano", "Andrés", 104},
};

// The share of the page that is not white.
double ink(const QImage& page)
{
    qint64 dark = 0;
    // One byte per pixel lets the loop index a line directly by x. Pixels of 200 and above are
    // left out, so very light grey does not count as ink.
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            dark += line[x] < 200;
    }
    // An image that could not be loaded has no pixels, and 0 / 0 gives NaN. NaN is not greater
    // than any limit, so the caller's check fails for it too.
    return double(dark) / (double(grey.width()) * grey.height());
}

} // namespace

TEST(CDemoUsers, KeysAreTextsAndMissingUsersAreNoObject)
{
    CDemoUsers users;
    EXPECT_FALSE(users.Item(QStringLiteral("784")));
    EXPECT_FALSE(users.Exists(QStringLiteral("784")));
    EXPECT_FALSE(users.Exists(1));
    auto recorder = std::make_shared<RecordingPresenter>();
    users.subscribeMe(recorder);
    // The key goes in as a number and is later asked for as the text "784", so keys must be
    // compared as texts.
    users.Add(GDemo::makeDemoUser(QStringLiteral("m/x/CareerLog"), QStringLiteral("[b]X[/b]"), QStringLiteral("X")),
              QVariant(784));
    users.Add(GDemo::makeDemoUser(QStringLiteral("m/y/CareerLog"), QString(), QStringLiteral("Y")), QVariant(785));
    EXPECT_EQ(users.Count(), 2);
    ASSERT_TRUE(users.Item(QStringLiteral("784")));
    EXPECT_EQ(users.Item(QStringLiteral("784"))->Name(), QStringLiteral("X"));
    // A number asks for a position counted from 1, while a text asks for a key. That is why
    // Item(2) finds the second user and Exists(3) is false.
    EXPECT_EQ(users.Item(2)->Name(), QStringLiteral("Y"));
    EXPECT_TRUE(users.Exists(QStringLiteral("785")));
    EXPECT_FALSE(users.Item(QStringLiteral("786")));
    EXPECT_FALSE(users.Exists(QStringLiteral("786")));
    EXPECT_FALSE(users.Exists(3));
    users.Remove(QStringLiteral("784"));
    EXPECT_EQ(users.Count(), 1);
    users.Clear();
    EXPECT_EQ(users.Count(), 0);
    // Two additions, one removal and the clearing give one pair each, eight entries in all. The
    // lookups in between must add none.
    EXPECT_EQ(recorder->heard, QStringList({"beforeChange", "Changed", "beforeChange", "Changed", "beforeChange",
                                            "Changed", "beforeChange", "Changed"}));
    EXPECT_FALSE(users.Value().isValid());
}

TEST(CDemoUsers, TheModelRootMakesTheFourSampleUsers)
{
    // The registry and the data folder are declared before the model, so they are in place when
    // Create() runs and are destroyed after it.
    TempRegistry registry;
    OwnDataFolder data;
    CAppModel model;
    model.Create();
    const auto users = std::dynamic_pointer_cast<CDemoUsers>(model.DemoUsers());
    ASSERT_TRUE(users);
    ASSERT_EQ(users->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(people[i].name);
        const auto user = users->Item(QString::number(784 + i));
        ASSERT_TRUE(user);
        EXPECT_EQ(user->Name(), QString::fromUtf8(people[i].name));
        EXPECT_EQ(user->PathToMst(), QStringLiteral("m/") + people[i].folder + QStringLiteral("/CareerLog"));
        // The first name in bold, and a link whose target is the caption's own id.
        EXPECT_TRUE(user->Report().contains(QStringLiteral("[b]") + QString::fromUtf8(people[i].firstName)
                                            + QStringLiteral("[/b]")));
        EXPECT_TRUE(user->Report().contains(QStringLiteral("[url=") + QString::number(784 + i) + QLatin1Char(']')));
    }
}

TEST(GDemo, EachSampleCareerLogOpensFullAndKeepsAnEditedCopy)
{
    DevtoolsFixture fixture;
    const auto careerLogs = std::make_shared<CPersonalInfoComposite>();
    careerLogs->loadMultipleCareerLog(0);
    for (const Person& person : people) {
        SCOPED_TRACE(person.name);
        careerLogs->setActive(QString::fromLatin1(person.folder));
        const auto active = careerLogs->getActive();
        ASSERT_TRUE(active);
        // For a path ending in "marta/CareerLog.mst" the folder around the file is "marta", which
        // shows that the right log became active.
        EXPECT_EQ(QFileInfo(active->FullPathToMst()).dir().dirName(), QString::fromLatin1(person.folder));
        EXPECT_FALSE(careerLogs->IsEmpty());
        EXPECT_TRUE(careerLogs->getFirstOcc(CareerLogTag::Name).contains(QString::fromUtf8(person.firstName)));
        EXPECT_FALSE(careerLogs->Email().isEmpty());
        EXPECT_EQ(active->getFirstOcc(person.situationFlag), QStringLiteral("t"));
        // Each tag is checked without stopping, so one run names all the empty fields.
        for (int tag : {CareerLogTag::PostalAddress, CareerLogTag::Phones, CareerLogTag::Profile,
                        CareerLogTag::CollegeDegrees,
                        CareerLogTag::Courses, CareerLogTag::References, CareerLogTag::Languages,
                        CareerLogTag::ComputerSkills})
            EXPECT_FALSE(active->IsFieldEmpty(tag, CareerLogShelf::Stored)) << tag;
    }
    // A sample career log that is there already, edited perhaps, is not written again.
    careerLogs->setActive(QStringLiteral("marta"));
    // The changed address is committed first, so that the second installation meets a finished
    // edit on disk.
    careerLogs->getActive()->DB()->setField(QStringLiteral("otra@example.com"), CareerLogTag::Email,
                                            CareerLogShelf::Stored);
    careerLogs->getActive()->DB()->Commit();
    // The fixture has already installed all four logs, so this call must return 0 and leave the
    // new address alone.
    EXPECT_EQ(GDemo::installCareerLogs(*GDemo::makeDemoUsers()), 0);
    EXPECT_EQ(careerLogs->Email(), QStringLiteral("otra@example.com"));
}

TEST(GDemo, EachSampleCareerLogMakesAResumeWithItsNameOnEveryPage)
{
    DevtoolsFixture fixture;
    // One format of each of two kinds with a single theme makes two documents per person, which
    // the loop below reads as numbers 0 and 1.
    fixture.addFormats(1, QStringLiteral("normal_cv"));
    fixture.addFormats(1, QStringLiteral("skill_headings_cv"));
    fixture.addThemes(1);
    for (const Person& person : people) {
        SCOPED_TRACE(person.name);
        FPuntaPala window;
        // The ini file written below leaves "mst=" empty, so the person's career log comes in only
        // through this default.
        window.setDefaultMst(fixture.demoMst(QString::fromLatin1(person.folder)));
        fixture.writeIni({"chrono=yes", "functional=yes", "pdf=yes", "image=yes", "dinA4=yes"});
        ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
        window.Start();
        for (int n = 0; n < 2; ++n) {
            // All four people share one output folder, so a file left over from the person before
            // would show the wrong name and fail here.
            const QString text = pdfText(fixture.output() + QStringLiteral("pdf/") + QString::number(n) + ".pdf");
            // The layout option of pdftotext pads with blanks and line breaks. simplified()
            // reduces these to single spaces, so a name spread out on the page still matches.
            EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(person.name))) << text.left(300).toStdString();
            // The page images of document n begin with its number and a dash. The anchor keeps a
            // search for "1-" from also finding "11-".
            const QStringList pages = filesIn(fixture.output() + QStringLiteral("images"))
                                          .filter(QRegularExpression(QStringLiteral("^%1-").arg(n)));
            // With no pages the loop below would check nothing and the test would pass.
            ASSERT_FALSE(pages.isEmpty());
            for (const QString& page : pages) {
                const double share = ink(QImage(fixture.output() + QStringLiteral("images/") + page));
                // Half a percent of ink tells a printed page from a blank one: on 1,000,000 pixels
                // more than 5,000 must be dark.
                EXPECT_GT(share, 0.005) << page.toStdString();
            }
        }
    }
}
