/*
 * Drives CDispatchesModel through creating, opening, switching, editing and removing dispatches,
 * with real files under the fixture's dispatch path and no wizard window. The fixture installs a
 * factory that hands out a FakeWizard and keeps a raw pointer to it, so a test can look at what it
 * was given and then end it with finish(). record() turns the model's signals into an ordered list
 * of names, and tests compare that list whole, so an extra, lost or moved event fails. Each test
 * calls Create on its model before asking anything of it; where record() comes after Create, the
 * first Created event stays out of the list.
 */
#include "DispatchFixture.h"

#include "TempRegistry.h"
#include "dispatch/CDispatchesModel.h"
#include "services/GActiveDispatch.h"
#include "NullNewDispatchRun.h"
#include "dispatch/INewDispatchController.h"
#include "services/CRegistry.h"
#include "services/CCompanies.h"
#include "core/CStringList.h"

namespace {

// A wizard that never shows a window: it records what it was given and can be
// finished by the test.
class FakeWizard : public NullNewDispatchRun {
public:
    bool IsRunning() const override { return running; }
    void bringToFront() override { ++broughtToFront; }
    void setLabelId(qint32 value) override { labelId = value; }
    void setCompanyName(const QString& value) override { companyName = value; }
    void Create(const std::shared_ptr<CPersonalInfoComposite>&, EDispatchType eType, const std::shared_ptr<ICompanies>& rHits,
                int) override
    {
        type = eType;
        hits = rHits;
    }
    void startWizard() override { running = true; }
    // Clears the running flag before the signal goes out, so a slot that asks IsRunning() sees a
    // wizard that has ended. The slots run inside the emit, which lets tests check the model right
    // after this call.
    void finish(const CNewDispatchData& data)
    {
        running = false;
        emit NewDispatchFinished(data);
    }

    bool running = false;
    int broughtToFront = 0;
    qint32 labelId = 0;
    QString companyName;
    EDispatchType type = dtNone;
    std::shared_ptr<ICompanies> hits;
};

class DispatchesModel : public DispatchTest {
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        GNewDispatchWizard::setFactory([this] {
            auto w = std::make_unique<FakeWizard>();
            // The pointer is taken before ownership leaves with the return. It does not keep the
            // wizard alive, so it may be used only while the wizard's owner still holds it.
            wizards.push_back(w.get());
            return w;
        });
    }
    void TearDown() override
    {
        // The factory lambda captures this fixture, so it has to go before the fixture does.
        GNewDispatchWizard::setFactory({});
        DispatchTest::TearDown();
    }

    // Records every event of the model by name, and answers the save question.
    void record(CDispatchesModel& model)
    {
        // Returns a slot bound to one event name. The inner lambda copies only the pointer, which
        // is enough because the names are string literals, and it takes no arguments, so Qt can
        // connect it to signals with different parameters.
        auto add = [this](const char* name) { return [this, name] { events << QLatin1String(name); }; };
        // The answer travels back through the bool reference, so it must be set during the emit.
        // answerSave is read at that moment, and a test can change it between two questions.
        QObject::connect(&model, &CDispatchesModel::QuerySaveBeforeClose, [this](CDispatchesModel*, bool& goAhead) {
            events << QStringLiteral("QuerySaveBeforeClose");
            goAhead = answerSave;
        });
        QObject::connect(&model, &CDispatchesModel::beforeRunningWizard, add("beforeRunningWizard"));
        QObject::connect(&model, &CDispatchesModel::Created, add("Created"));
        QObject::connect(&model, &CDispatchesModel::SavedAs, add("SavedAs"));
        QObject::connect(&model, &CDispatchesModel::Opened, add("Opened"));
        QObject::connect(&model, &CDispatchesModel::Terminated, add("Terminated"));
        QObject::connect(&model, &CDispatchesModel::resumeChanged, add("resumeChanged"));
        QObject::connect(&model, &CDispatchesModel::coverLetterChanged, add("coverLetterChanged"));
        QObject::connect(&model, &CDispatchesModel::ExternalChange, add("ExternalChange"));
    }

    std::vector<FakeWizard*> wizards;
    QStringList events;
    bool answerSave = false;
};

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list)
        out << QLatin1String(n);
    return out;
}

} // namespace

TEST_F(DispatchesModel, CreateInstallsANullDispatchThatAnswersTheFolderGuard)
{
    CDispatchesModel model;
    // Connected before Create, unlike in the other tests, so that the Created event of Create
    // itself is seen.
    record(model);
    model.Create(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(events, names({"Created"}));
    ASSERT_NE(model.Active(), nullptr);
    EXPECT_EQ(model.Active()->DispatchType(), dtNone);
    EXPECT_TRUE(GActiveDispatch::Name().isEmpty());

    // Closing with nothing open raises nothing and keeps the same object.
    events.clear();
    CDispatch* before = model.Active();
    model.closeIfOpenDispatch();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(model.Active(), before);
}

TEST_F(DispatchesModel, ANewDispatchFromTheWizardIsWrittenAndOpened)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    record(model);
    model.newAnswerToPostDispatch();
    ASSERT_EQ(wizards.size(), 1u);
    EXPECT_EQ(wizards[0]->type, dtAnswerToPost);
    EXPECT_EQ(events, names({"beforeRunningWizard"}));

    // A second start while the wizard runs only brings it to the front.
    model.Active()->newDispatch(QString(), dtDirectSolicitation);
    EXPECT_EQ(wizards.size(), 1u);
    EXPECT_EQ(wizards[0]->broughtToFront, 1);
    // The count covers both starts above, so together they raise just one modal request.
    EXPECT_EQ(TestSupport::modalRequests().size(), 1u);

    // Drops beforeRunningWizard, leaving only what finishing the wizard causes.
    events.clear();
    wizards[0]->finish(answerData(QStringLiteral("Acme")));
    EXPECT_EQ(events, names({"Created", "Opened"}));
    EXPECT_EQ(model.Active()->Name(), QStringLiteral("Acme"));
    EXPECT_EQ(GActiveDispatch::Name(), QStringLiteral("Acme"));
    EXPECT_TRUE(model.Exists(QStringLiteral("Acme")));
    EXPECT_EQ(model.Count(), 1);
}

TEST_F(DispatchesModel, ACancelledWizardLeavesTheNullDispatchWithItsTheme)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    model.newDirectSolicitation();
    ASSERT_EQ(wizards.size(), 1u);
    CNewDispatchData data = answerData(QStringLiteral("Acme"));
    // The data is otherwise the same as in the test where Acme is created, so the flag alone must
    // keep the folder from being made.
    data.Cancel = true;
    wizards[0]->finish(data);
    EXPECT_EQ(model.Active()->DispatchType(), dtNone);
    EXPECT_EQ(model.Active()->ThemeKey(), QStringLiteral("27n541"));
    EXPECT_FALSE(model.Exists(QStringLiteral("Acme")));
}

TEST_F(DispatchesModel, AQuickDispatchWhileOneIsOpenAsksOnceThenRunsTheWizardWithPresets)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    // This opens Uno without any wizard: the count of 1 checked further down includes every wizard
    // made since the start of the test.
    model.newTolvanterDispatch(QStringLiteral("{\\rtf1 cv}"), QStringLiteral("Uno"));
    ASSERT_EQ(model.Active()->Name(), QStringLiteral("Uno"));
    record(model);
    model.newQuickDispatch();
    // Uno is asked about once and closed, and a null dispatch takes its place before the wizard
    // starts. The wizard is never finished here, so the active type is still dtNone at the end.
    EXPECT_EQ(events, names({"QuerySaveBeforeClose", "Terminated", "Created", "beforeRunningWizard"}));
    ASSERT_EQ(wizards.size(), 1u);
    EXPECT_EQ(wizards[0]->labelId, 7);
    EXPECT_EQ(wizards[0]->companyName, QStringLiteral("<Escribe aquí el nombre de la empresa>"));
    EXPECT_EQ(model.Active()->DispatchType(), dtNone);
}

TEST_F(DispatchesModel, SetActiveAsksClosesAndOpensAnotherObject)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    model.newTolvanterDispatch(QStringLiteral("{\\rtf1 dos}"), QStringLiteral("Dos"));
    // Uno is created last, so it is the active dispatch and Dos is the one to switch to.
    model.newTolvanterDispatch(QStringLiteral("{\\rtf1 uno}"), QStringLiteral("Uno"));
    model.Active()->setPrintDate(QStringLiteral("20240101"));
    // Read after the print date was set, so the later comparison shows whether closing with the
    // answer No writes anything.
    const QByteArray unoIni = fileBytes(filePath(QStringLiteral("Uno"), QStringLiteral(".ini")));
    record(model);

    // The same name, and a name without a folder, change nothing.
    model.setActive(QStringLiteral("Uno"));
    model.setActive(QStringLiteral("Nadie"));
    EXPECT_TRUE(events.isEmpty());

    CDispatch* before = model.Active();
    model.setActive(QStringLiteral("Dos"));
    // The save question comes before the first Terminated, while the old dispatch can still be
    // saved. Terminated is raised on both sides of Created, and Opened comes last, so an observer
    // must accept a second Terminated before the new dispatch is open.
    EXPECT_EQ(events, names({"QuerySaveBeforeClose", "Terminated", "Created", "Terminated", "Opened"}));
    // A pointer kept from Active() does not name the active dispatch after a switch; callers must
    // ask for it again.
    EXPECT_NE(model.Active(), before);
    EXPECT_EQ(model.Active()->Name(), QStringLiteral("Dos"));
    EXPECT_EQ(model.Active()->Resume(), QStringLiteral("{\\rtf1 dos}"));
    // Answered No: the first one's ini was not rewritten.
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Uno"), QStringLiteral(".ini"))), unoIni);

    // Answered Yes: saved before closing.
    answerSave = true;
    model.Active()->setPrintDate(QStringLiteral("20240202"));
    model.setActive(QStringLiteral("Uno"));
    EXPECT_TRUE(fileBytes(filePath(QStringLiteral("Dos"), QStringLiteral(".ini"))).contains("printed=20240202"));
}

TEST_F(DispatchesModel, EditorStoresReachTheDiskAndTheObservers)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    model.newTolvanterDispatch(QStringLiteral("{\\rtf1 cv}"), QStringLiteral("Uno"));
    record(model);
    // No save or close follows: the setters alone must write the files and raise one event each.
    model.Active()->setResume(QStringLiteral("{\\rtf1 nuevo}"));
    model.Active()->setCover(QStringLiteral("{\\rtf1 carta}"));
    EXPECT_EQ(events, names({"resumeChanged", "coverLetterChanged"}));
    EXPECT_EQ(fileBytes(filePath(QStringLiteral("Uno"), QStringLiteral("_cv.rtf"))), QByteArray("{\\rtf1 nuevo}"));
    // The cover is compared by its plain text, so the stored RTF need not equal the input byte for
    // byte, as the resume above must.
    EXPECT_EQ(plain(QString::fromUtf8(fileBytes(filePath(QStringLiteral("Uno"), QStringLiteral("_cover.rtf"))))),
              QStringLiteral("carta"));
}

TEST_F(DispatchesModel, RemoveDeletesOnlyAgreedDirectChildren)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    model.newTolvanterDispatch(QStringLiteral("{\\rtf1 cv}"), QStringLiteral("Uno"));
    // dispatchPath() is joined without a separator, so it has to end in one. The folder lies
    // beside the dispatches folder, where Remove must not reach.
    QDir().mkpath(dispatchPath() + QStringLiteral("../fuera"));
    bool agree = false;
    // agree is captured by reference, so assigning it later changes the answer to the next
    // question.
    QObject::connect(&model, &CDispatchesModel::QueryDelete, [&](CDispatchesModel*, bool& goAhead) { goAhead = agree; });

    EXPECT_FALSE(model.Remove(QStringLiteral("Uno")));
    EXPECT_TRUE(model.Exists(QStringLiteral("Uno")));

    agree = true;
    // Consent is on from here, so each refusal comes from the name: the parent, a folder beside,
    // the dispatches folder itself for the empty name, and a nested path.
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("../fuera"), QString(), QStringLiteral("a/b")})
        EXPECT_FALSE(model.Remove(bad)) << qPrintable(bad);
    EXPECT_TRUE(QDir(dispatchPath() + QStringLiteral("../fuera")).exists());
    EXPECT_TRUE(QDir(dispatchPath()).exists());

    // A link inside the dispatches folder to a folder outside is not followed.
    QFile::link(QDir(dispatchPath() + QStringLiteral("../fuera")).absolutePath(), dispatchPath() + QStringLiteral("Enlace"));
    EXPECT_FALSE(model.Remove(QStringLiteral("Enlace")));
    EXPECT_TRUE(QDir(dispatchPath() + QStringLiteral("../fuera")).exists());

    EXPECT_TRUE(model.Remove(QStringLiteral("Uno")));
    EXPECT_FALSE(model.Exists(QStringLiteral("Uno")));
    // Uno was the open dispatch, so removing it must also leave the null dispatch active.
    EXPECT_EQ(model.Active()->DispatchType(), dtNone);
    QDir(dispatchPath() + QStringLiteral("../fuera")).removeRecursively();
}

TEST_F(DispatchesModel, TheRecentListIsReadAndWrittenBackUnchanged)
{
    // Declared before any registry call, so that the keys below are made while it is in place.
    TempRegistry registry;
    ASSERT_TRUE(RegistryStore::createKey(HKEY_CURRENT_USER, GApp::RegistryRootKey()));
    CRegistry reg;
    ASSERT_TRUE(reg.OpenKey(GApp::RegistryRootKey()));
    ASSERT_TRUE(reg.WriteString(QStringLiteral("MRU"), QStringLiteral("#Uno#Dos#")));
    {
        // The inner block ends the model's life before the value is read back, so a write made by
        // its destructor counts too.
        CDispatchesModel model;
        model.Create(0, nullptr, nullptr, nullptr);
        EXPECT_EQ(model.RecentList().ConCat(QStringLiteral(",")), QStringLiteral("Uno,Dos"));
    }
    CRegistry after;
    ASSERT_TRUE(after.OpenKeyReadOnly(GApp::RegistryRootKey()));
    // Names and order are kept but the outer separators are not: "#Uno#Dos#" comes back as
    // "Uno#Dos".
    EXPECT_EQ(after.ReadString(QStringLiteral("MRU")), QStringLiteral("Uno#Dos"));
}

TEST_F(DispatchesModel, ACompanySearchWithANewSelectionStartsADatabaseWizard)
{
    CDispatchesModel model;
    model.Create(0, nullptr, nullptr, nullptr);
    record(model);
    auto hits = std::make_shared<CCompanies>();
    // Of the three flag pairs tried, only false with true starts a wizard; true with true and
    // false with false must leave the list empty.
    model.Active()->onFinishedSearch(hits, true, true);
    model.Active()->onFinishedSearch(hits, false, false);
    EXPECT_TRUE(wizards.empty());
    model.Active()->onFinishedSearch(hits, false, true);
    ASSERT_EQ(wizards.size(), 1u);
    EXPECT_EQ(wizards[0]->type, dtDatabase);
    // Compares the shared pointers, so the wizard must get the very same hits object and not a
    // copy.
    EXPECT_EQ(wizards[0]->hits, hits);
    EXPECT_TRUE(wizards[0]->running);
    EXPECT_EQ(events, names({"beforeRunningWizard"}));
}
