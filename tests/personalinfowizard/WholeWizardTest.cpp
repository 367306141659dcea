#include "CareerLogFixture.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "widgets/common/RepeatableNavX.h"
#include "wizard/CPersonalInfoController.h"
#include "wizard/CPersonalInfoPagePending.h"
#include "wizard/CWizard.h"
#include "wizard/GPersonalInfoPages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// How a person fills one page, and what the page shows when the wizard is run
// again over what was stored.
struct PageScript {
    std::function<void(QWidget* form)> fill;
    std::function<void(QWidget* form)> check;
};

template <class Control>
Control* in(QWidget* form, const char* name)
{
    auto* control = form->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_TRUE(control) << name;
    return control;
}

void type(QWidget* form, const char* name, const QString& text)
{
    if (auto* combo = form->findChild<QComboBox*>(QString::fromLatin1(name))) {
        combo->setFocus();
        combo->setEditText(text);
    } else if (auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(name))) {
        box->setFocus();
        box->setText(text);
    } else if (auto* memo = form->findChild<QPlainTextEdit*>(QString::fromLatin1(name))) {
        memo->setFocus();
        memo->setPlainText(text);
    } else {
        ADD_FAILURE() << "no box " << name;
        return;
    }
    // Leaving the box, as the next click does.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(form->findChild<QWidget*>(QString::fromLatin1(name)), &out);
}

QString shown(QWidget* form, const char* name)
{
    if (auto* combo = form->findChild<QComboBox*>(QString::fromLatin1(name)))
        return combo->currentText();
    if (auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(name)))
        return box->text();
    if (auto* memo = form->findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
        return memo->toPlainText();
    ADD_FAILURE() << "no box " << name;
    return {};
}

void click(QWidget* form, const char* bar, RepeatableNavX::Button button)
{
    if (auto* nav = in<RepeatableNavX>(form, bar))
        nav->button(button)->click();
}

const std::map<QString, PageScript>& scripts()
{
    static const std::map<QString, PageScript> table = {
        {QStringLiteral("CPersonalInfoPage1NoParser"),
         {[](QWidget* f) {
              type(f, "txtFirstName", QStringLiteral("Lucía"));
              type(f, "txtLastName", QStringLiteral("García Ruiz"));
              type(f, "txtAddress1", QStringLiteral("Calle Mayor, 12, 3.º B"));
              type(f, "txtCity", QStringLiteral("Logroño"));
              type(f, "txtZipCode", QStringLiteral("26001"));
              type(f, "txtState", QStringLiteral("La Rioja"));
              type(f, "txtPhone", QStringLiteral("600 123 456"));
              type(f, "txtEmail", QStringLiteral("lucia.garcia@correo.example"));
              type(f, "txtWebPage", QStringLiteral("https://luciagarcia.example"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "txtFirstName"), QStringLiteral("Lucía"));
              EXPECT_EQ(shown(f, "txtLastName"), QStringLiteral("García Ruiz"));
              EXPECT_EQ(shown(f, "txtAddress1"), QStringLiteral("Calle Mayor, 12, 3.º B"));
              EXPECT_EQ(shown(f, "txtCity"), QStringLiteral("Logroño"));
              EXPECT_EQ(shown(f, "txtPhone"), QStringLiteral("600 123 456"));
              EXPECT_EQ(shown(f, "txtEmail"), QStringLiteral("lucia.garcia@correo.example"));
              EXPECT_EQ(shown(f, "txtWebPage"), QStringLiteral("https://luciagarcia.example"));
          }}},
        {QStringLiteral("CPersonalInfoPage3"),
         {[](QWidget* f) {
              type(f, "cboCoursesWhen", QStringLiteral("2012"));
              type(f, "txtCoursesDegree", QStringLiteral("Análisis sensorial de vinos"));
              type(f, "txtCoursesPlace", QStringLiteral("Consejo Regulador de la DOCa Rioja"));
              type(f, "txtCoursesDuration", QStringLiteral("60 horas"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "txtCoursesDegree"), QStringLiteral("Análisis sensorial de vinos"));
              EXPECT_EQ(shown(f, "txtCoursesDuration"), QStringLiteral("60 horas"));
          }}},
        {QStringLiteral("CPersonalInfoPage4"),
         {[](QWidget* f) {
              type(f, "txtProfile", QStringLiteral("Enóloga con ocho años de experiencia en bodegas de crianza."));
              type(f, "cboEmploymentExperienceStart", QStringLiteral("2013"));
              type(f, "cboEmploymentExperienceEnd", QStringLiteral("Presente"));
              type(f, "txtEmploymentExperienceEmployer", QStringLiteral("Bodegas Najerilla"));
              type(f, "txtEmploymentExperienceTitle", QStringLiteral("Enóloga"));
              type(f, "txtDuties", QStringLiteral("Dirección técnica de la vendimia y de la crianza en barrica"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "txtProfile"), QStringLiteral("Enóloga con ocho años de experiencia en bodegas de crianza."));
              EXPECT_EQ(shown(f, "txtEmploymentExperienceEmployer"), QStringLiteral("Bodegas Najerilla"));
              EXPECT_EQ(shown(f, "txtDuties"), QStringLiteral("Dirección técnica de la vendimia y de la crianza en barrica"));
          }}},
        {QStringLiteral("CPersonalInfoPage2"),
         {[](QWidget* f) {
              type(f, "cboUndergraduateWhen", QStringLiteral("2004"));
              type(f, "txtUndergraduatedDegree", QStringLiteral("Bachillerato de Ciencias"));
              type(f, "txtUndergraduatePlace", QStringLiteral("IES Alhambra, Granada"));
              // The scale first: a numeric grade left without one asks for it.
              type(f, "txtUndergraduateOutOf", QStringLiteral("10"));
              type(f, "txtUndergraduateGPA", QStringLiteral("8,2"));
              type(f, "cboCollegeWhen", QStringLiteral("2009"));
              type(f, "txtCollegeDegree", QStringLiteral("Licenciatura en Química"));
              type(f, "txtCollegePlace", QStringLiteral("Universidad de Granada"));
              type(f, "txtCollegeGPA", QStringLiteral("Notable"));
              click(f, "CollegeNav", RepeatableNavX::New);
              type(f, "cboCollegeWhen", QStringLiteral("2011"));
              type(f, "txtCollegeDegree", QStringLiteral("Máster en Enología"));
              type(f, "txtCollegePlace", QStringLiteral("Universidad de La Rioja"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "txtUndergraduatedDegree"), QStringLiteral("Bachillerato de Ciencias"));
              EXPECT_EQ(shown(f, "txtUndergraduateGPA"), QStringLiteral("8,2"));
              EXPECT_EQ(shown(f, "txtUndergraduateOutOf"), QStringLiteral("10"));
              EXPECT_EQ(shown(f, "txtCollegeDegree"), QStringLiteral("Licenciatura en Química"));
              EXPECT_EQ(shown(f, "txtCollegeGPA"), QStringLiteral("Notable"));
              click(f, "CollegeNav", RepeatableNavX::Next);
              EXPECT_EQ(shown(f, "txtCollegeDegree"), QStringLiteral("Máster en Enología"));
              EXPECT_EQ(shown(f, "cboCollegeWhen"), QStringLiteral("2011"));
          }}},
        {QStringLiteral("CPersonalInfoPage5"),
         {[](QWidget* f) {
              type(f, "cboComputerSkills", QStringLiteral("Excel"));
              type(f, "cboComputerSkillsLevel", QStringLiteral("Alto"));
              type(f, "cboLanguages", QStringLiteral("Inglés"));
              type(f, "cboLanguagesLevel", QStringLiteral("Fluente"));
              click(f, "LangNav", RepeatableNavX::New);
              type(f, "cboLanguages", QStringLiteral("Esperanto"));
              type(f, "cboLanguagesLevel", QStringLiteral("Elemental"));
              type(f, "txtPublicationsAuthors", QStringLiteral("García, L.; Ruiz, A."));
              type(f, "txtPublicationsTitle", QStringLiteral("Levaduras autóctonas del Alto Najerilla"));
              type(f, "txtPublicationsSource", QStringLiteral("Revista de Enología, 12 (2013)"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "cboComputerSkills"), QStringLiteral("Excel"));
              EXPECT_EQ(shown(f, "cboLanguages"), QStringLiteral("Inglés"));
              EXPECT_GE(in<QComboBox>(f, "cboLanguages")->findText(QStringLiteral("Esperanto")), 0);
              click(f, "LangNav", RepeatableNavX::Last);
              EXPECT_EQ(shown(f, "cboLanguages"), QStringLiteral("Esperanto"));
              EXPECT_EQ(shown(f, "txtPublicationsTitle"), QStringLiteral("Levaduras autóctonas del Alto Najerilla"));
          }}},
        {QStringLiteral("CPersonalInfoPage6NoParser"),
         {[](QWidget* f) {
              type(f, "txtEventsName", QStringLiteral("Congreso Nacional de Enología"));
              type(f, "txtEventsLocation", QStringLiteral("Logroño"));
              type(f, "cboEventsDate", QStringLiteral("2012"));
              type(f, "cboEventsInvolvement", QStringLiteral("Conferenciante"));
              type(f, "txtReferencesName", QStringLiteral("Dra. Ana Ruiz Soto"));
              type(f, "txtReferencesCompany", QStringLiteral("Bodegas Najerilla"));
              type(f, "txtReferencesPosition", QStringLiteral("Directora técnica"));
              type(f, "txtReferencesPhone", QStringLiteral("941 000 111"));
              type(f, "txtReferencesEmail", QStringLiteral("ana.ruiz@najerilla.example"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "txtEventsName"), QStringLiteral("Congreso Nacional de Enología"));
              EXPECT_EQ(shown(f, "cboEventsInvolvement"), QStringLiteral("Conferenciante"));
              EXPECT_EQ(shown(f, "txtReferencesName"), QStringLiteral("Dra. Ana Ruiz Soto"));
              EXPECT_EQ(shown(f, "txtReferencesEmail"), QStringLiteral("ana.ruiz@najerilla.example"));
          }}},
        {QStringLiteral("CPersonalInfoPage7"),
         {[](QWidget* f) {
              type(f, "txtActivitiesData", QStringLiteral("Voluntaria en el Banco de Alimentos de La Rioja\n\nClub de montaña"));
              type(f, "txtHonorsData", QStringLiteral("Premio extraordinario de fin de carrera"));
              type(f, "txtInternationalExposure", QStringLiteral("Un año en Burdeos (Francia) con una beca Erasmus"));
          },
          [](QWidget* f) {
              EXPECT_EQ(shown(f, "txtActivitiesData"),
                        QStringLiteral("Voluntaria en el Banco de Alimentos de La Rioja\nClub de montaña"));
              EXPECT_EQ(shown(f, "txtHonorsData"), QStringLiteral("Premio extraordinario de fin de carrera"));
          }}},
    };
    return table;
}

enum class Walk { Fill, Check, Look };

// Runs the edition's wizard over the career log, page by page, and ends it on
// the last page with its finish button. Answers the classes of the pages seen.
QStringList walk(CPersonalInfo& log, Walk how, const QString& shots)
{
    QStringList seen;
    bool skip = !log.IsEmpty();
    log.runWizard(GVersion::Current()->getPagesForPersonalInfo(skip));
    const auto controller = std::dynamic_pointer_cast<CPersonalInfoController>(log.WizardController());
    EXPECT_TRUE(controller);
    if (!controller)
        return seen;
    const auto wizard = controller->WizardContainer();
    for (int step = 1; step <= wizard->StepCount(); ++step) {
        EXPECT_EQ(wizard->CurrentStep(), step);
        const auto page = wizard->Page(step);
        const QString className = GPersonalInfoPages::classOf(page);
        seen << className;
        QWidget* form = page ? page->Form() : nullptr;
        const auto script = scripts().find(className);
        if (how != Walk::Look && form && script != scripts().end()
            && !dynamic_cast<CPersonalInfoPagePending*>(page.get()))
            (how == Walk::Fill ? script->second.fill : script->second.check)(form);
        QApplication::processEvents();
        if (!shots.isEmpty())
            wizard->form()->grab().save(QDir(shots).filePath(
                QStringLiteral("%1-%2-%3.png").arg(how == Walk::Fill ? "fill" : "check").arg(step).arg(className)));
        if (step < wizard->StepCount())
            wizard->button("cmdStepFwd")->click();
    }
    wizard->button("cmdCancel")->click();
    QApplication::processEvents();
    EXPECT_EQ(log.WizardController(), nullptr);
    return seen;
}

} // namespace

// An empty career log filled through every page of the wizard (the Spanish
// edition's list, the introduction first), the wizard
// finished, the program started again over the same file: every value is there.
TEST(WholeWizard, WhatIsTypedOnEveryPageIsThereAfterARestart)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("CLog.mst"));
    const QString shots = qEnvironmentVariable("BM_WIZARD_SHOTS");
    {
        CPersonalInfo log;
        log.Create(0, path);
        ASSERT_TRUE(log.IsEmpty());
        const QStringList pages = walk(log, Walk::Fill, shots);
        for (auto it = scripts().begin(); it != scripts().end(); ++it)
            EXPECT_TRUE(pages.contains(it->first)) << it->first.toStdString();
    }
    CPersonalInfo again;
    again.Create(0, path);
    EXPECT_FALSE(again.IsEmpty());
    const struct {
        int tag;
        QStringList occurrences;
    } stored[] = {
        {CareerLogTag::UndergraduateDegrees,
         {QStringLiteral("^a2004^bBachillerato de Ciencias^cIES Alhambra, Granada^g8,2^o10^x82")}},
        {CareerLogTag::CollegeDegrees,
         {QStringLiteral("^a2009^bLicenciatura en Química^cUniversidad de Granada^gNotable^m^n^o^x70"),
          QStringLiteral("^a2011^bMáster en Enología^cUniversidad de La Rioja^g^m^n^o^x50")}},
        {CareerLogTag::ComputerSkills, {QStringLiteral("^tExcel^zAlto")}},
        {CareerLogTag::Languages, {QStringLiteral("^tInglés^zFluente"), QStringLiteral("^tEsperanto^zElemental")}},
        {CareerLogTag::Publications,
         {QStringLiteral("^aGarcía, L.; Ruiz, A.^dLevaduras autóctonas del Alto Najerilla^e^sRevista de Enología, 12 "
                         "(2013)^x^y^z")}},
        {CareerLogTag::Events, {QStringLiteral("^aCongreso Nacional de Enología^d2012^lLogroño^pConferenciante")}},
        {CareerLogTag::References,
         {QStringLiteral("^a^cBodegas Najerilla^d^eana.ruiz@najerilla.example^jDirectora técnica^nDra. Ana Ruiz "
                         "Soto^p941 000 111^s")}},
        {CareerLogTag::Activities,
         {QStringLiteral("Voluntaria en el Banco de Alimentos de La Rioja"), QStringLiteral("Club de montaña")}},
        {CareerLogTag::Honours, {QStringLiteral("Premio extraordinario de fin de carrera")}},
        {CareerLogTag::InternationalExposure, {QStringLiteral("Un año en Burdeos (Francia) con una beca Erasmus")}},
    };
    for (const auto& field : stored) {
        QStringList occurrences;
        if (const auto list = again.DB()->getFields(field.tag, CareerLogShelf::Stored, crlfCrLf))
            for (int i = 1; i <= list->Count(); ++i)
                occurrences << list->Item(i);
        EXPECT_EQ(occurrences, field.occurrences) << "field " << field.tag;
    }
    walk(again, Walk::Check, shots);
}

// A filled career log taken through every page without typing comes out as it
// went in: subfields without a box (a course's grade and scale, a degree's
// detail, a publication's hidden subfields) and the order of occurrences stay.
TEST(WholeWizard, AWalkWithoutTypingChangesNothing)
{
    CareerLogFixture career;
    const struct {
        int tag;
        QStringList occurrences;
    } filled[] = {
        {CareerLogTag::Name, {QStringLiteral("^nLucía^aGarcía Ruiz")}},
        {CareerLogTag::Email, {QStringLiteral("lucia.garcia@correo.example")}},
        {CareerLogTag::FlagSomeExperience, {QStringLiteral("t")}},
        {CareerLogTag::CollegeDegrees, {QStringLiteral("^a2009^bLicenciatura en Química^cUniversidad de Granada^g8^hCum laude^o10^x80")}},
        {CareerLogTag::Courses, {QStringLiteral("^a2012^bAnálisis sensorial^cDOCa Rioja^g9^h60 horas^o10")}},
        {CareerLogTag::Languages, {QStringLiteral("^tInglés^zFluente"), QStringLiteral("^tfrancés^zelemental")}},
        {CareerLogTag::Publications, {QStringLiteral("^aGarcía, L.^dLevaduras^sRevista de Enología^y2013^zISSN")}},
        {CareerLogTag::References, {QStringLiteral("^dDra.^nAna^aRuiz^cBodegas Najerilla")}},
        {CareerLogTag::Events, {QStringLiteral("^aCongreso de Enología^d2012^lLogroño^pPonente")}},
        {CareerLogTag::Honours, {QStringLiteral("Premio fin de carrera"), QStringLiteral("Beca de excelencia")}},
    };
    for (const auto& field : filled)
        career.setAll(field.tag, field.occurrences);
    const QString before = career.record();
    walk(*career.log, Walk::Look, QString());
    EXPECT_EQ(career.record(), before);
}
