#include "PageRun.h"
#include "TestSupport.h"

#include "model/careerdata/CJobSearchSituationPersister.h"
#include "core/CString.h"
#include "platform/mailer/IEmailAddressValidator.h"
#include "widgets/common/RepeatableNavX.h"
#include "widgets/common/VelmCountryCombo.h"
#include "services/GApp.h"
#include "wizard/CContactPage.h"
#include "wizard/CVRepeatableField.h"
#include "wizard/CVRepeatableFieldNavigator.h"
#include "wizard/USimpleAddress.h"
#include "wizard/USimpleName.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Page = CContactPage;

struct Typed {
    const char* first;
    const char* last;
    const char* address[5]; // street, ZIP code, city, state, country
    const char* email;
    const char* web;
};

void type(Page& page, const Typed& t)
{
    page.nameEntry()->setFirstName(QString::fromUtf8(t.first));
    page.nameEntry()->setLastName(QString::fromUtf8(t.last));
    page.addressEntry()->setAddress1(QString::fromUtf8(t.address[0]));
    page.addressEntry()->setZIPCode(QString::fromUtf8(t.address[1]));
    page.addressEntry()->setCity(QString::fromUtf8(t.address[2]));
    page.addressEntry()->setState(QString::fromUtf8(t.address[3]));
    page.addressEntry()->setCountry(QString::fromUtf8(t.address[4]));
    page.email()->setText(QString::fromUtf8(t.email));
    page.webPage()->setText(QString::fromUtf8(t.web));
}

void loseFocus(QWidget* control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

} // namespace

// What the standard page writes for what was stored and what the user typed.
TEST(ContactPage, SavesTheFieldsItShows)
{
    struct Case {
        const char* what;
        const char* storedName;
        const char* storedAddress;
        Typed typed;
        const char* name;
        const char* initials;
        const char* address;
        const char* email;
        const char* web;
    };
    const Case cases[] = {
        {"a first name alone", "", "", {"Ana", "", {"", "", "", "", ""}, "", ""}, "^d^nAna^a^s", "A", "", "", ""},
        {"treatment and suffix stay", "^dSra.^nAna^aRuiz^sjr.", "", {"Ana", "Ruiz Gil", {"", "", "", "", ""}, "", ""},
         "^dSra.^nAna^aRuiz Gil^sjr.", "ARG", "", "", ""},
        {"a hyphenated first name gives one initial", "", "", {"Ana-María", "López Díaz", {"", "", "", "", ""}, "", ""},
         "^d^nAna-María^aLópez Díaz^s", "ALD", "", "", ""},
        {"a full address", "", "",
         {"Ana", "Ruiz", {"Calle Mayor, 3", "28013", "Madrid", "Madrid", "España"}, "ana@correo.example", "ana.example"},
         "^d^nAna^aRuiz^s", "AR", "^sCalle Mayor, 3^z28013^vMadrid^pMadrid^cEspaña", "ana@correo.example", "ana.example"},
        {"an address without a street keeps its city", "", "", {"Ana", "Ruiz", {"", "", "Sevilla", "", "España"}, "", ""},
         "^d^nAna^aRuiz^s", "AR", "^s^z^vSevilla^p^cEspaña", "", ""},
        {"cleared boxes clear the fields", "^dSr.^nLuis^aGil", "^sCalle Luna, 1^vMadrid",
         {"", "", {"", "", "", "", ""}, "", ""}, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        CareerLogFixture career;
        career.set(CareerLogTag::Name, QString::fromUtf8(c.storedName));
        career.set(CareerLogTag::PostalAddress, QString::fromUtf8(c.storedAddress));
        career.set(CareerLogTag::Email, QStringLiteral("viejo@correo.example"));
        const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
        const auto controller = runPages(career, {page});
        type(*page, c.typed);
        controller->silentClose();
        EXPECT_EQ(career.field(CareerLogTag::Name), QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(career.field(CareerLogTag::Initials), QString::fromUtf8(c.initials)) << c.what;
        EXPECT_EQ(career.field(CareerLogTag::PostalAddress), QString::fromUtf8(c.address)) << c.what;
        EXPECT_EQ(career.field(CareerLogTag::Email), QString::fromUtf8(c.email)) << c.what;
        EXPECT_EQ(career.field(CareerLogTag::WebPage), QString::fromUtf8(c.web)) << c.what;
    }
}

TEST(ContactPage, StoresTheSituationOfEachOption)
{
    struct Case {
        int situation;
        const char* option;
        std::vector<int> flags;
    };
    const Case cases[] = {
        {0, "optExperience(0)", {102}}, {1, "optExperience(1)", {103}},      {2, "optExperience(2)", {104}},
        {3, "optExperience(3)", {}},    {4, "optExperience(5)", {103, 107}}, {5, "optExperience(6)", {103, 105}},
        {6, "optExperience(4)", {103, 106}},
    };
    for (const Case& c : cases) {
        CareerLogFixture career;
        career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
        CJobSearchSituationPersister persister;
        persister.Create(career.log->DB());
        persister.setJobSearchSituation(c.situation == 2 ? 0 : 2);
        const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
        const auto controller = runPages(career, {page});
        auto* option = page->form()->findChild<QAbstractButton*>(QString::fromLatin1(c.option));
        EXPECT_NE(option, nullptr) << c.option;
        if (!option) {
            controller->silentClose();
            continue;
        }
        option->click();
        EXPECT_EQ(page->situation()->checkedId(), c.situation) << c.option;
        controller->silentClose();
        EXPECT_EQ(persister.JobSearchSituation(), c.situation) << c.option;
        for (int tag = 102; tag <= 107; ++tag) {
            const bool expected = std::find(c.flags.begin(), c.flags.end(), tag) != c.flags.end();
            EXPECT_EQ(CJobSearchSituationPersister::isFlagSet(career.db(), tag), expected) << c.option << " flag " << tag;
        }
    }
}

TEST(ContactPage, ShowsTheStoredSituationExactlyAndTheVariantWithoutItStoresLongHistory)
{
    CareerLogFixture career;
    career.set(CareerLogTag::Email, QStringLiteral("ana@correo.example"));
    CJobSearchSituationPersister persister;
    persister.Create(career.log->DB());
    persister.setJobSearchSituation(jssPeriodsOfUnemployment);
    auto page = makePage<Page>("CPersonalInfoPage1NoParser");
    auto controller = runPages(career, {page});
    EXPECT_EQ(page->situation()->checkedId(), jssPeriodsOfUnemployment);
    controller->silentClose();

    auto plain = makePage<Page>("CPersonalInfoPage1NoJSS");
    controller = runPages(career, {plain});
    EXPECT_EQ(plain->situation(), nullptr);
    controller->silentClose();
    EXPECT_EQ(persister.JobSearchSituation(), jssLongConsistentHistory);
}

TEST(ContactPage, VisitingEachVariantWithoutTypingLeavesTheRecordAsItWas)
{
    constexpr int noneStored = -1;
    const std::vector<int> everySituation = {noneStored,
                                             jssFirstJob,
                                             jssShortConsistentExperience,
                                             jssLongTermUnemployed,
                                             jssLongConsistentHistory,
                                             jssErraticUnrelatedJobs,
                                             jssPeriodsOfUnemployment,
                                             jssUnrelatedExperience};
    struct Case {
        const char* variant;
        std::vector<int> situations;
    };
    // The variant without the options always stores a long consistent history,
    // so only a log that reads as one is left alone by it.
    const Case cases[] = {
        {"CPersonalInfoPage1NoParser", everySituation},
        {"CPersonalInfoPage1", everySituation},
        {"CPersonalInfoPage1NoJSS", {noneStored, jssLongConsistentHistory}},
    };
    for (const Case& c : cases) {
        for (int situation : c.situations) {
            CareerLogFixture career;
            career.set(CareerLogTag::Name, QStringLiteral("^nAna ^dDra.^aRuiz^sjr."));
            career.set(CareerLogTag::Initials, QStringLiteral("A.R."));
            career.set(CareerLogTag::PostalAddress, QStringLiteral("^vMadrid^sCalle Mayor, 3 ^cEspaña"));
            career.setAll(CareerLogTag::Phones, {QStringLiteral("^z600 111 222^tMóvil^xtrabajo"), QStringLiteral("^tFijo^z91 555 12 12")});
            career.set(CareerLogTag::Email, QStringLiteral(" ana@correo.example"));
            career.set(CareerLogTag::WebPage, QStringLiteral("ana.example"));
            for (int flag = CareerLogTag::FirstJobSearchFlag; flag <= CareerLogTag::LastJobSearchFlag; ++flag)
                career.db().zapField(flag, CareerLogShelf::Stored);
            if (situation != noneStored) {
                CJobSearchSituationPersister persister;
                persister.Create(career.log->DB());
                persister.setJobSearchSituation(situation);
            }
            const QString before = career.record();
            const auto page = makePage<Page>(c.variant);
            const auto controller = runPages(career, {page, makePage<Page>("CPersonalInfoPage8")});
            clickWizard(controller, "cmdStepFwd");
            clickWizard(controller, "cmdStepBack");
            page->phoneBar()->button(RepeatableNavX::Next)->click();
            controller->silentClose();
            EXPECT_EQ(career.record(), before) << c.variant << ", situation " << situation;
        }
    }
}

TEST(ContactPage, PhonesAreARepeatableSectionWithTheStoredKindsListed)
{
    CareerLogFixture career;
    career.setAll(CareerLogTag::Phones, {QStringLiteral("^tTrabajo^z91 000 00 00")});
    const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
    const auto controller = runPages(career, {page});
    QStringList kinds;
    for (int i = 0; i < page->phoneKind()->count(); ++i)
        kinds.append(page->phoneKind()->itemText(i));
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Fax"), QStringLiteral("Móvil"), QStringLiteral("Teléfono fijo"),
                                  QStringLiteral("Trabajo")}));
    EXPECT_EQ(page->phoneKind()->currentText(), QStringLiteral("Trabajo"));
    page->phoneBar()->button(RepeatableNavX::New)->click();
    page->phoneKind()->setEditText(QStringLiteral("Casa"));
    page->phoneNumber()->setText(QStringLiteral("91 111 11 11"));
    loseFocus(page->phoneKind());
    EXPECT_NE(page->phoneKind()->findText(QStringLiteral("Casa")), -1);
    controller->silentClose();
    EXPECT_EQ(career.occurrences(CareerLogTag::Phones),
              (QStringList{QStringLiteral("^tTrabajo^z91 000 00 00"), QStringLiteral("^tCasa^z91 111 11 11")}));
}

TEST(ContactPage, APhoneNumberInTheKindBoxIsPointedOutOnce)
{
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    GApp::setAlreadyWarnedAboutPhoneNumber(false);
    CareerLogFixture career;
    const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
    const auto controller = runPages(career, {page});
    page->phoneKind()->setEditText(QStringLiteral("91 555 12 12"));
    loseFocus(page->phoneKind());
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, QStringLiteral("Teléfono"));
    EXPECT_TRUE(TestSupport::modalRequests()[0].text.startsWith(QStringLiteral("[b]91 555 12 12[/b] tiene pinta")));
    EXPECT_TRUE(GApp::AlreadyWarnedAboutPhoneNumber());
    loseFocus(page->phoneKind());
    page->phoneKind()->setEditText(QStringLiteral("600 111 222"));
    loseFocus(page->phoneKind());
    EXPECT_EQ(TestSupport::modalRequests().size(), 1u);
    controller->silentClose();
    GApp::setAlreadyWarnedAboutPhoneNumber(false);
}

namespace {
// Answers at once with a fixed verdict.
class FixedValidator : public IEmailAddressValidator {
public:
    explicit FixedValidator(int result) : m_result(result) {}
    void validate(const QString& address) override
    {
        asked.append(address);
        emit ValidationComplete(address, m_result, QStringLiteral(" Detalle."));
    }
    QStringList asked;

private:
    int m_result;
};
} // namespace

TEST(ContactPage, TheAddressCheckOnlyAdvises)
{
    struct Case {
        int result;
        const char* message;
        bool red;
    };
    const Case cases[] = {
        {2, "Hecho: La dirección de correo electrónico es [b]correcta[/b].", false},
        {1, "Hecho: La dirección de correo electrónico podría ser correcta.[] Detalle.", false},
        {0, "Hecho: La dirección de correo electrónico es [b]incorrecta[/b].[] Detalle.", true},
    };
    TestSupport::installModalRecorder();
    for (const Case& c : cases) {
        TestSupport::modalRequests().clear();
        CareerLogFixture career;
        const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
        const auto controller = runPages(career, {page});
        FixedValidator validator(c.result);
        page->setEmailValidator(&validator);
        page->email()->setText(QStringLiteral(" ana@correo.example "));
        page->validateButton()->click();
        EXPECT_EQ(validator.asked, QStringList{QStringLiteral("ana@correo.example")}) << c.result;
        EXPECT_EQ(page->validateButton()->text(), QStringLiteral("Comprobar dirección")) << c.result;
        EXPECT_EQ(TestSupport::modalRequests().size(), 1u) << c.result;
        if (!TestSupport::modalRequests().empty()) {
            EXPECT_EQ(TestSupport::modalRequests()[0].caption, QStringLiteral("ana@correo.example")) << c.result;
            EXPECT_EQ(TestSupport::modalRequests()[0].text, QString::fromUtf8(c.message)) << c.result;
        }
        EXPECT_EQ(page->email()->palette().color(QPalette::Text) == QColor(Qt::red), c.red) << c.result;
        page->setEmailValidator(nullptr);
        controller->silentClose();
        EXPECT_EQ(career.field(CareerLogTag::Email), QStringLiteral("ana@correo.example")) << c.result;
    }
}

TEST(ContactPage, Initials)
{
    struct Case {
        const char* name;
        const char* initials;
    };
    const Case cases[] = {
        {"Ana María López", "AML"}, {"Ana-María López", "AL"}, {"  josé   (Pepe) de la Torre", "jPdlT"},
        {"Ana.Ruiz;Gil", "ARG"},   {"¿Ángel? ¡Óscar!", "ÁÓ"},  {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CContactPage::getUserInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;
}

TEST(ContactPage, LeavingTheEmailBoxHandsTheAddressToTheEmailLayersCheck)
{
    QStringList checked;
    CContactPage::setEmailConflictCheck([&](const QString& address) { checked.append(address); });
    CareerLogFixture career;
    const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
    const auto controller = runPages(career, {page});
    page->email()->setText(QStringLiteral(" ana@correo.example "));
    loseFocus(page->email());
    EXPECT_EQ(checked, QStringList{QStringLiteral("ana@correo.example")});
    controller->silentClose();
    CContactPage::setEmailConflictCheck({});
}

TEST(ContactPage, TheParserVariantSplitsWhatWasTypedAndAsksOnlyWhenTold)
{
    TestSupport::installModalRecorder();
    TestSupport::modalRequests().clear();
    const auto asked = [] {
        int n = 0;
        for (const auto& r : TestSupport::modalRequests())
            n += r.kind == QLatin1String("CNameDetails") ? 1 : 0;
        return n;
    };
    CareerLogFixture career;
    career.set(CareerLogTag::Name, QStringLiteral("^dSra.^nAna^aRuiz^s"));
    const auto page = makePage<Page>("CPersonalInfoPage1");
    const auto controller = runPages(career, {page});
    EXPECT_EQ(page->nameBox()->text(), QStringLiteral("Sra. Ana Ruiz"));
    // Left without typing: nothing is split again.
    loseFocus(page->nameBox());
    EXPECT_EQ(asked(), 0);
    page->nameBox()->setText(QStringLiteral("Luis Gil Pérez"));
    loseFocus(page->nameBox());
    EXPECT_EQ(career.field(CareerLogTag::Initials), QStringLiteral("LGP"));
    EXPECT_EQ(CString(career.field(CareerLogTag::Name)).SubField(QStringLiteral("n")), QStringLiteral("Luis"));
    // The button always asks.
    page->form()->findChild<QPushButton*>(QStringLiteral("cmdName"))->click();
    EXPECT_EQ(asked(), 1);
    controller->silentClose();
}

TEST(ContactPage, TheNameBoxesLineUpWithTheAddressBoxes)
{
    CareerLogFixture career;
    const auto page = makePage<Page>("CPersonalInfoPage1NoParser");
    const auto controller = runPages(career, {page});
    QWidget* form = page->form();
    QApplication::processEvents();
    auto* street = page->addressEntry()->findChild<QWidget*>("txtAddress1");
    const QRect streetBox(street->mapTo(form, QPoint()), street->size());
    for (QWidget* box : {static_cast<QWidget*>(page->nameEntry()->firstNameBox()),
                         static_cast<QWidget*>(page->nameEntry()->lastNameBox())}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QRect nameBox(box->mapTo(form, QPoint()), box->size());
        EXPECT_EQ(nameBox.left(), streetBox.left());
        EXPECT_EQ(nameBox.right(), streetBox.right());
    }
    controller->silentClose();
}
