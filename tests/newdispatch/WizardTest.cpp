// The new-dispatch wizard run by its controller: page lists, the recipient page,
// the selection, the label sheet, the name and the end of the run.
#include "SmallDisk.h"
#include "WizardFixture.h"

#include "model/careerdata/CIsisPointers.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"
#include "controls/IWindowLeaf.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IVersion.h"
#include "dispatch/CNewDispatchPage0.h"
#include "dispatch/CNewDispatchPage0NoParser.h"
#include "editions/GEditions.h"
#include "dispatch/CNewDispatchPage1.h"
#include "dispatch/CNewDispatchPage2.h"
#include "dispatch/CNewDispatchPage3.h"
#include "dispatch/CNewDispatchPage4.h"
#include "dispatch/CVPersonalInfoPicker.h"
#include "dispatch/ILabelSheets.h"
#include "services/GApp.h"
#include "wizard/CSimpleHelp.h"
#include "services/ICompanies.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

QString str(const char* text) { return QString::fromUtf8(text); }

void fillRecipient(CNewDispatchRecipientPage* page, const char* company, const char* jobTitle, const char* address)
{
    page->companyNameBox()->setText(str(company));
    page->jobTitleBox()->setText(str(jobTitle));
    page->addressBox()->setPlainText(str(address));
}

} // namespace

TEST_F(WizardTest, EachTypeGetsItsPagesInOrder)
{
    struct Case { EDispatchType type; QStringList titles; const char* firstTitle; };
    const Case cases[] = {
        {dtAnswerToPost,
         {"Información del destinatario", "Selección de Bitácora Profesional", "Formato de Currículo",
          "Nombre del Currículo"},
         "Paso 1 de 4: Información del destinatario"},
        {dtDirectSolicitation,
         {"Información del destinatario", "Selección de Bitácora Profesional", "Formato de Currículo",
          "Etiquetas Postales", "Nombre del Currículo"},
         "Paso 1 de 5: Información del destinatario"},
        {dtQuick, {"Selección de Bitácora Profesional", "Formato de Currículo", "Nombre del Currículo"},
         "Paso 1 de 3: Selección de Bitácora Profesional"},
    };
    for (const Case& c : cases) {
        start(c.type);
        QStringList titles;
        for (int i = 1; i <= wizard().StepCount(); ++i)
            titles << wizard().Page(i)->Title();
        EXPECT_EQ(titles, c.titles) << int(c.type);
        EXPECT_EQ(wizard().titleText(), str(c.firstTitle)) << int(c.type);
        EXPECT_TRUE(controller->IsRunning());
        wizard().unload();
    }
}

TEST_F(WizardTest, TheRecipientPageRequiresItsFieldsAndHandsThemOver)
{
    struct Case {
        EDispatchType type;
        const char* company;
        const char* jobTitle;
        const char* address;
        int message; // 0: the step goes on
    };
    const Case cases[] = {
        {dtAnswerToPost, "Acme", "", "Calle Mayor 1", 7112},
        {dtAnswerToPost, "", "Analista", "Calle Mayor 1", 7112},
        {dtAnswerToPost, "Acme", "Analista", "", 7112},
        {dtAnswerToPost, "Acme", " ", "Calle Mayor 1", 0},
        {dtDirectSolicitation, "Acme", "", "", 7113},
        {dtDirectSolicitation, " ", "", " ", 0},
    };
    for (const Case& c : cases) {
        start(c.type, {QStringLiteral("10\t^nAna")});
        auto* page = this->page<CNewDispatchPage0NoParser>();
        EXPECT_TRUE(page);
        if (!page) {
            wizard().unload();
            continue;
        }
        takeMessages();
        fillRecipient(page, c.company, c.jobTitle, c.address);
        next();
        const QString row = QStringLiteral("%1/%2/%3").arg(str(c.company), str(c.jobTitle), str(c.address));
        if (c.message) {
            EXPECT_EQ(takeMessages(), QStringList{GString::rcString(c.message)}) << row.toStdString();
            EXPECT_EQ(wizard().CurrentStep(), 1) << row.toStdString();
        } else {
            EXPECT_EQ(wizard().CurrentStep(), 2) << row.toStdString();
            EXPECT_EQ(controller->CompanyName(), str(c.company));
        }
        wizard().unload();
    }
}

TEST_F(WizardTest, TheContactGetsAFormOfAddressAndASalutation)
{
    struct Case { int gender; const char* contact; const char* greeting; };
    const Case cases[] = {
        {0, "Sr. D. Luis Pérez Gil", "Estimado Sr. Pérez Gil:"},
        {1, "Sra. D.ª Marta Ruiz de la Fuente", "Estimada Sra. Ruiz de la Fuente:"},
        {2, "Marta Ruiz de la Fuente", "Estimados señores:"},
    };
    for (const Case& c : cases) {
        start(dtDirectSolicitation, {QStringLiteral("10\t^nAna")});
        auto* page = this->page<CNewDispatchPage0NoParser>();
        EXPECT_TRUE(page);
        if (!page) {
            wizard().unload();
            continue;
        }
        const bool male = c.gender == 0;
        page->firstNameBox()->setText(male ? QStringLiteral("Luis") : QStringLiteral("Marta"));
        page->lastNameBox()->setText(male ? QStringLiteral("Pérez Gil") : QStringLiteral("Ruiz de la Fuente"));
        page->genderList()->setCurrentIndex(c.gender);
        page->contactPositionBox()->setText(QStringLiteral("Directora de personas"));
        page->companyNameBox()->setText(QStringLiteral("Acme"));
        page->addressBox()->setPlainText(QStringLiteral("Calle Mayor 1\n2.º izquierda\n28013 Madrid"));
        next();
        EXPECT_EQ(wizard().CurrentStep(), 2) << c.gender;
        EXPECT_EQ(controller->ContactName(), str(c.contact));
        EXPECT_EQ(controller->Gender(), c.gender);
        EXPECT_EQ(controller->Greeting(), str(c.greeting));
        EXPECT_EQ(controller->Address(), QStringLiteral("Calle Mayor 1\\par 2.º izquierda\\par 28013 Madrid"));
        EXPECT_EQ(controller->JobTitle(), QString()) << "a direct solicitation asks for no offer";
        EXPECT_TRUE(controller->IsDirty());
        wizard().unload();
    }
}

TEST_F(WizardTest, AQuickDispatchFinishesWithItsPresetsAndTheSelection)
{
    start(dtQuick);
    auto* selection = page<CNewDispatchPage1>();
    ASSERT_TRUE(selection && selection->picker()) << "the tree is built once the wizard shows";
    EXPECT_FALSE(wizard().Frozen());
    next();
    chooseTheme();
    next();
    auto* name = page<CNewDispatchPage4>();
    ASSERT_TRUE(name);
    EXPECT_TRUE(wizard().IsLastStep());
    EXPECT_TRUE(name->report()->Caption().contains(QStringLiteral("asegúrate de revisarla")));
    EXPECT_TRUE(name->report()->isVisibleTo(name->Form()));
    name->nameBox()->setText(QStringLiteral("  Envío rápido  "));
    EXPECT_EQ(controller->DispatchName(), QStringLiteral("Envío rápido"));
    cancel();
    ASSERT_EQ(finishedCount, 1);
    const CNewDispatchData& d = *finished;
    EXPECT_FALSE(d.Cancel);
    EXPECT_EQ(d.Name, QStringLiteral("Envío rápido"));
    EXPECT_EQ(d.DispatchType, dtQuick);
    EXPECT_EQ(d.LabelId, 7);
    EXPECT_EQ(d.CompanyName, GString::rcString(2361));
    EXPECT_EQ(d.ContactName, GString::rcString(2362));
    EXPECT_EQ(d.ContactPosition, GString::rcString(2363));
    EXPECT_EQ(d.Address, GString::rcString(2365));
    EXPECT_TRUE(d.JobTitle.isEmpty() && d.RefCode.isEmpty() && d.PostedIn.isEmpty());
    ASSERT_TRUE(d.SelectedPointers);
    EXPECT_GT(d.SelectedPointers->Count(), 5);
    EXPECT_EQ(d.Selection->Count(), 0);
    EXPECT_EQ(viewStates, QList<qint32>{24});
    EXPECT_EQ(controller->hWndWizard(), 0);
    const auto db = log->careerLog().DB();
    EXPECT_EQ(db->dump(1), QString()) << "the working shelf is cleared";
    EXPECT_EQ(db->dump(2), QString()) << "the cover-letter shelf is cleared";
}

TEST_F(WizardTest, FinishRefusesABadNameAndStaysOnTheNamePage)
{
    QDir(GApp::DispatchPath()).mkpath(QStringLiteral("Ya existe"));
    start(dtQuick);
    next();
    chooseTheme();
    next();
    auto* name = page<CNewDispatchPage4>();
    ASSERT_TRUE(name);
    struct Case { const char* name; QString message; };
    const Case cases[] = {
        {"", GString::rcString(7118)},
        {"   ", GString::rcString(7118)},
        {"CON", GString::rcString(43001)},
        {"a:b", GString::rcString(43001)},
        {"..", GString::rcString(43001)},
        {"../fuera", GString::rcString(43001)},
        {"a/b", GString::rcString(43001)},
        {".oculto", GString::rcString(43001)},
        {"final.", GString::rcString(43001)},
        {"Ya existe", GString::rcString(7117)},
    };
    for (const Case& c : cases) {
        takeMessages();
        name->nameBox()->setText(str(c.name));
        cancel();
        EXPECT_EQ(takeMessages(), QStringList{c.message}) << c.name;
        EXPECT_EQ(finishedCount, 0) << c.name;
        EXPECT_TRUE(running()) << c.name;
        EXPECT_TRUE(wizard().IsLastStep()) << c.name;
    }
    const QStringList folders = QDir(GApp::DispatchPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(folders, QStringList{QStringLiteral("Ya existe")});
}

TEST_F(WizardTest, CancelAsksFirstAndReportsWhatWasEntered)
{
    start(dtAnswerToPost, {QStringLiteral("10\t^nAna"), QStringLiteral("20\t^z600 111 222")});
    auto* recipient = page<CNewDispatchPage0NoParser>();
    fillRecipient(recipient, "Acme", "Analista", "Calle Mayor 1");
    next();
    ASSERT_EQ(wizard().CurrentStep(), 2);
    next(); // commits the selection to the working shelf
    ASSERT_EQ(wizard().CurrentStep(), 3);
    takeMessages();

    TestSupport::setModalAnswer(7);
    cancel();
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    EXPECT_EQ(TestSupport::modalRequests().back().defaultAnswer, 7); // Enter keeps what was chosen
    EXPECT_EQ(takeMessages(), QStringList{GString::rcString(7110)});
    EXPECT_EQ(finishedCount, 0);
    EXPECT_TRUE(running());
    EXPECT_EQ(controller->CompanyName(), QStringLiteral("Acme"));

    TestSupport::setModalAnswer(6);
    cancel();
    ASSERT_EQ(finishedCount, 1);
    EXPECT_TRUE(finished->Cancel);
    EXPECT_EQ(finished->CompanyName, QStringLiteral("Acme"));
    EXPECT_EQ(finished->JobTitle, QStringLiteral("Analista"));
    EXPECT_EQ(log->careerLog().DB()->dump(1), QString());
    EXPECT_TRUE(viewStates.isEmpty());
    EXPECT_TRUE(QDir(GApp::DispatchPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(WizardTest, AnEmptySelectionIsRefused)
{
    start(dtQuick, {QStringLiteral("10\t^nAna")});
    auto* selection = page<CNewDispatchPage1>();
    ASSERT_TRUE(selection && selection->picker());
    selection->picker()->checkNode(QStringLiteral("root"), true);
    takeMessages();
    next();
    EXPECT_EQ(takeMessages(), QStringList{GString::rcString(7111)});
    EXPECT_EQ(wizard().CurrentStep(), 1);
    EXPECT_EQ(controller->SelectedPointers()->Count(), 0);
}

TEST_F(WizardTest, TheLabelPageStoresTheChosenSheet)
{
    start(dtDirectSolicitation, {QStringLiteral("10\t^nAna"), QStringLiteral("20\t^z600 111 222")});
    fillRecipient(page<CNewDispatchPage0NoParser>(), "Acme", "", "Calle Mayor 1");
    passSelectionAndDesigns();
    auto* labels = page<CNewDispatchPage3>();
    ASSERT_TRUE(labels);
    const auto sheets = GLabelSheets::Current();
    EXPECT_EQ(labels->list()->currentRow(), 0) << "the first sheet at first";
    EXPECT_EQ(sheets->CurrentPosition(), 1);
    EXPECT_TRUE(labels->info()->Caption().contains(sheets->CurrentName()));
    ASSERT_GE(labels->list()->count(), 5);
    labels->choose(5);
    EXPECT_EQ(sheets->CurrentPosition(), 5) << "the choice is the program's current sheet at once";
    EXPECT_EQ(labels->drawnLabels(), sheets->CurrentLayout().columns * sheets->CurrentLayout().rows);
    EXPECT_EQ(labels->drawnLabels(), 30) << "3 columns by 10 rows";
    labels->choose(3);
    next();
    EXPECT_EQ(controller->LabelId(), 3);
    auto* name = page<CNewDispatchPage4>();
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->report()->isVisibleTo(name->Form())) << "the generic-letter note is for quick dispatches";
    EXPECT_FALSE(name->reportPicture()->isVisibleTo(name->Form()));
}

TEST_F(WizardTest, TheNamePageKeepsNamesWithinTheLimit)
{
    start(dtQuick, {QStringLiteral("10\t^nAna")});
    next();
    chooseTheme();
    next();
    auto* name = page<CNewDispatchPage4>();
    ASSERT_TRUE(name);
    const QString pasted = QString(70, QLatin1Char('x')).replace(0, 11, QStringLiteral("Currículum "));
    takeMessages();
    name->nameBox()->setText(pasted);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("[b]\"") + pasted + QStringLiteral("\"[/b]")))
        << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("es demasiado largo")));
    EXPECT_EQ(name->nameBox()->text(), pasted.right(59));
    EXPECT_EQ(controller->DispatchName(), pasted.right(59));
}

TEST_F(WizardTest, TheDispatchesModelWritesTheNewDispatchAtFinish)
{
    auto careerLog = std::make_shared<CPersonalInfoComposite>();
    careerLog->Create(0);
    CareerLogFixture::fill(*careerLog->getActive(), CareerLogFixture::longCareer());
    CDispatchesModel model;
    model.Create(0, careerLog, nullptr, nullptr);
    QStringList events;
    QObject::connect(&model, &CDispatchesModel::beforeRunningWizard, &model, [&](CDispatchesModel*, QObject* c) {
        events << QStringLiteral("beforeRunningWizard");
        if (auto* run = dynamic_cast<CNewDispatchController*>(c))
            controller = run->shared_from_this();
    });
    QObject::connect(&model, &CDispatchesModel::Created, &model, [&] { events << QStringLiteral("Created"); });
    QObject::connect(&model, &CDispatchesModel::Opened, &model, [&] { events << QStringLiteral("Opened"); });
    events.clear();
    model.newAnswerToPostDispatch();
    ASSERT_TRUE(controller) << "the command opens the wizard";
    EXPECT_TRUE(controller->IsRunning());
    EXPECT_EQ(controller->WizardLeaf(), std::static_pointer_cast<IWindowLeaf>(controller->WizardContainer()));
    EXPECT_TRUE(controller->HelpLeaf());
    fillRecipient(page<CNewDispatchPage0NoParser>(), "Acme", "Analista", "Calle Mayor 1\n28013 Madrid");
    passSelectionAndDesigns();
    page<CNewDispatchPage4>()->nameBox()->setText(QStringLiteral("Oferta Acme"));
    cancel();
    EXPECT_EQ(events, (QStringList{"beforeRunningWizard", "Created", "Opened"}));
    EXPECT_EQ(model.Active()->Name(), QStringLiteral("Oferta Acme"));
    EXPECT_EQ(model.Active()->DispatchType(), dtAnswerToPost);
    const QString folder = GApp::DispatchPath() + QStringLiteral("Oferta Acme/");
    for (const char* file : {"Oferta Acme.ini", "Oferta Acme_cv.rtf", "Oferta Acme_cover.rtf"})
        EXPECT_TRUE(QFileInfo::exists(folder + QString::fromUtf8(file))) << file;
    EXPECT_FALSE(controller->IsRunning());
    model.closeIfOpenDispatch();
}

// A Finish whose dispatch cannot be written keeps the run open on its last step
// with everything chosen (the career log's working shelf too, so the documents can
// be made again); the same Finish works once there is room.
TEST_F(WizardTest, AFinishThatCannotBeWrittenKeepsTheWizardOnItsLastStep)
{
    for (const DiskTrouble& trouble : diskTroubles) {
        SCOPED_TRACE(trouble.what);
        CDispatchesModel& model = dispatchesModel();
        viewStates.clear();
        model.newAnswerToPostDispatch();
        ASSERT_TRUE(controller);
        fillRecipient(page<CNewDispatchPage0NoParser>(), "Acme", "Analista", "Calle Mayor 1\n28013 Madrid");
        passSelectionAndDesigns();
        page<CNewDispatchPage4>()->nameBox()->setText(QStringLiteral("Oferta Acme"));
        {
            SmallDisk disk(GApp::DispatchPath());
            SKIP_WITHOUT_SMALL_DISK(disk);
            ASSERT_TRUE(disk.bringOn(trouble));
            takeMessages();
            cancel();
            EXPECT_EQ(takeMessages(), QStringList{GString::rcString(48411).arg(QStringLiteral("Oferta Acme"),
                                                                               GString::rcString(trouble.reason),
                                                                               GString::rcString(trouble.advice))});
            EXPECT_TRUE(controller->IsRunning());
            ASSERT_TRUE(running());
            EXPECT_TRUE(wizard().IsLastStep());
            EXPECT_FALSE(wizard().Frozen());
            EXPECT_EQ(controller->DispatchName(), QStringLiteral("Oferta Acme"));
            EXPECT_EQ(controller->CompanyName(), QStringLiteral("Acme"));
            EXPECT_TRUE(viewStates.isEmpty()) << "the main window stays where it was";
            EXPECT_EQ(model.Active()->DispatchType(), dtNone);
            EXPECT_TRUE(QDir(GApp::DispatchPath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

            // Another design on the way back is made from the same choice of data.
            back();
            auto* themes = page<CNewDispatchPage2>();
            ASSERT_TRUE(themes && themes->picker());
            themes->gallery()->clickItem(themes->picker()->Themes().at(1)->Hash());
            EXPECT_TRUE(controller->ResumeData().contains(QStringLiteral("Guadalquivir")));
            next();
            EXPECT_EQ(page<CNewDispatchPage4>()->nameBox()->text(), QStringLiteral("Oferta Acme"));
        }
        cancel();
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_FALSE(controller->IsRunning());
        EXPECT_EQ(viewStates, QList<qint32>{24});
        EXPECT_EQ(model.Active()->Name(), QStringLiteral("Oferta Acme"));
        EXPECT_TRUE(QFileInfo::exists(GApp::DispatchPath() + QStringLiteral("Oferta Acme/Oferta Acme_cv.rtf")));
        model.closeIfOpenDispatch();
        QDir(GApp::DispatchPath() + QStringLiteral("Oferta Acme")).removeRecursively();
        controller.reset();
    }
}

TEST_F(WizardTest, TheDefaultEditionTakesTheContactsNameInOneBox)
{
    // The US edition's rules find no parts: the name stays as typed, never erased.
    GVersionTesting::setCurrent(GEditions::dispatchVersion(QStringLiteral("US")));
    start(dtAnswerToPost, {QStringLiteral("10\t^nAnn")});
    auto* recipient = page<CNewDispatchPage0>();
    ASSERT_TRUE(recipient) << "the default edition's recipient page";
    fillRecipient(recipient, "Acme", "Analyst", "1 Main Street\nSpringfield");
    recipient->contactNameBox()->setText(QStringLiteral("Jane Smith"));
    recipient->genderList()->setCurrentIndex(1);
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(recipient->contactNameBox(), &leave);
    EXPECT_EQ(recipient->contactNameBox()->text(), QStringLiteral("Jane Smith"));
    next();
    ASSERT_EQ(wizard().CurrentStep(), 2);
    EXPECT_EQ(controller->ContactName(), QStringLiteral("Jane Smith")) << "no form of address added";
    EXPECT_EQ(controller->Gender(), 1);
    EXPECT_FALSE(controller->Greeting().isEmpty()) << "the edition's template for a woman";
    wizard().unload();
    GVersionTesting::setCurrent(nullptr);
}

// Leaving the contact's name opens no window (one would take what is typed next),
// the name stays as typed, and the salutation follows the gender chosen after it.
TEST_F(WizardTest, LeavingTheContactsNameAsksNothingAndTheSalutationFollowsTheLaterChoice)
{
    struct Case {
        const char* edition;
        const char* typed;
        int gender;
        const char* greeting;
    };
    const Case cases[] = {
        {"US", "John Smith", 0, "Dear Mr. Smith"},
        {"US", "Jane Smith", 1, "Dear Ms. Smith"},
        {"US", "Smith", 0, "Dear Mr. Smith"},
        {"US", "Jane Smith", 2, "Dear Sir / Madam"},
        {"BR", "João da Silva", 0, nullptr},
        {"BR", "Maria Souza", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + ": " + c.typed);
        const auto edition = GEditions::dispatchVersion(QString::fromLatin1(c.edition));
        GVersionTesting::setCurrent(edition);
        TestSupport::modalRequests().clear();
        start(dtAnswerToPost, {QStringLiteral("10\t^nAnn")});
        auto* recipient = page<CNewDispatchPage0>();
        ASSERT_TRUE(recipient);
        fillRecipient(recipient, "Acme", "Analyst", "Avenida Brasil, 500\nSão Paulo");
        recipient->contactNameBox()->setText(QString::fromUtf8(c.typed));
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(recipient->contactNameBox(), &leave);
        EXPECT_TRUE(TestSupport::modalRequests().empty()) << "no window on leaving the box";
        EXPECT_EQ(recipient->contactNameBox()->text(), QString::fromUtf8(c.typed));
        // The gender chosen after the name.
        recipient->genderList()->setCurrentIndex(c.gender);
        next();
        ASSERT_EQ(wizard().CurrentStep(), 2);
        EXPECT_EQ(controller->ContactName(), QString::fromUtf8(c.typed));
        EXPECT_EQ(controller->Address(), QStringLiteral("Avenida Brasil, 500\\par São Paulo"));
        const QString surname = QString::fromUtf8(c.typed).section(QLatin1Char(' '), -1);
        const QString expected = c.greeting ? QString::fromUtf8(c.greeting)
                                            : edition->Greeting()->Exec([&] {
                                                  CName n;
                                                  n.setLastName(surname);
                                                  n.setGender(static_cast<EGender>(c.gender));
                                                  return n;
                                              }());
        EXPECT_EQ(controller->Greeting(), expected);
        if (c.gender < 2)
            EXPECT_TRUE(controller->Greeting().contains(surname)) << controller->Greeting().toStdString();
        wizard().unload();
    }
    GVersionTesting::setCurrent(nullptr);
}

TEST_F(WizardTest, TheHelpFollowsTheFocusedControl)
{
    start(dtAnswerToPost, {QStringLiteral("10\tAna")});
    auto* help = dynamic_cast<CSimpleHelp*>(controller->HelpWindow().get());
    ASSERT_TRUE(help);
    QWidget* form = wizard().form();
    QApplication::setActiveWindow(form);
    struct Case { const char* what; QWidget* control; int topic; };
    auto* recipient = page<CNewDispatchPage0NoParser>();
    const Case cases[] = {
        {"company", recipient->companyNameBox(), 306},
        {"address", recipient->addressBox(), 309},
        {"gender", recipient->genderList(), 378},
    };
    for (const Case& c : cases) {
        c.control->setFocus();
        controller->onUpdateTimer();
        EXPECT_EQ(help->shownTopic(), c.topic) << c.what;
    }
}

TEST_F(WizardTest, TheContactsFormOfAddressWaitsForTheUsersChoice)
{
    struct Case {
        const char* what;
        const char* first;
        const char* last;
        int gender;        // -1: left untouched
        int message;       // 0: the step goes on
        const char* contact;
        int storedGender;
    };
    const Case cases[] = {
        {"a name and no choice", "Lucía", "Gómez Ruiz", -1, 7141, "", 0},
        {"a surname alone and no choice", "", "Gómez Ruiz", -1, 7141, "", 0},
        {"a man", "Luis", "Gómez Ruiz", 0, 0, "Sr. D. Luis Gómez Ruiz", 0},
        {"a surname alone, a man", "", "Gómez Ruiz", 0, 0, "Sr. D. Gómez Ruiz", 0},
        {"a woman", "Lucía", "Gómez Ruiz", 1, 0, "Sra. D.ª Lucía Gómez Ruiz", 1},
        {"unknown", "Lucía", "Gómez Ruiz", 2, 0, "Lucía Gómez Ruiz", 2},
        {"no name, no choice: nobody in particular", "", "", -1, 0, " ", 2},
        {"no name, a woman: still nobody in particular", "", "", 1, 0, " ", 1},
    };
    for (const Case& c : cases) {
        start(dtDirectSolicitation, {QStringLiteral("10\t^nAna")});
        auto* page = this->page<CNewDispatchPage0NoParser>();
        EXPECT_TRUE(page);
        if (!page) {
            wizard().unload();
            continue;
        }
        EXPECT_EQ(page->genderList()->currentIndex(), -1) << "nothing is chosen for the user";
        EXPECT_EQ(page->genderList()->placeholderText(), GString::rcString(41065));
        page->firstNameBox()->setText(str(c.first));
        page->lastNameBox()->setText(str(c.last));
        if (c.gender >= 0)
            page->genderList()->setCurrentIndex(c.gender);
        page->companyNameBox()->setText(QStringLiteral("Acme"));
        page->addressBox()->setPlainText(QStringLiteral("Calle Mayor 1"));
        takeMessages();
        next();
        if (c.message) {
            EXPECT_EQ(takeMessages(), QStringList{GString::rcString(c.message)}) << c.what;
            EXPECT_EQ(wizard().CurrentStep(), 1) << c.what;
            EXPECT_TRUE(controller->ContactName().isEmpty()) << c.what << ": no form of address stored";
        } else {
            EXPECT_TRUE(takeMessages().isEmpty()) << c.what;
            EXPECT_EQ(wizard().CurrentStep(), 2) << c.what;
            EXPECT_EQ(controller->ContactName(), str(c.contact)) << c.what;
            EXPECT_EQ(controller->Gender(), c.storedGender) << c.what;
        }
        wizard().unload();
    }
}
