#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/CAddressDisplayerES.h"
#include "model/careerdata/CNameRulesES.h"
#include "core/CMap.h"
#include "core/CPair.h"
#include "editions/CVersionBR.h"
#include "editions/CVersionDravonetES.h"
#include "editions/CVersionES.h"
#include "editions/CVersionPelmarES.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "editions/CVersionUSNoDB.h"
#include "editions/CVersionUSWithDB.h"
#include "shell/CAppModel.h"
#include "shell/CBaseVersion.h"
#include "shell/CGreetingES.h"
#include "shell/CGreetingUS.h"
#include "shell/CPlaceholder.h"
#include "shell/GPageList.h"
#include "wordproc/GTxText.h"
#include "services/GApp.h"
#include "model/careerdata/GVersion.h"
#include "editions/GEditions.h"
#include "model/careerdata/IVersion.h"
#include "wizard/CESProfilesLoader.h"
#include "wizard/CLegacySkillsLoader.h"

#include <QApplication>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

template <class Want, class Have>
bool is(const std::shared_ptr<Have>& object)
{
    return std::dynamic_pointer_cast<Want>(object) != nullptr;
}

QString str(const char* text) { return QString::fromUtf8(text); }

bool anyWindowVisible()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

} // namespace

TEST(GVersion, SelectsTheEditionOfTheIdExactly)
{
    struct Case {
        const char* text;
        std::function<bool(const std::shared_ptr<IVersion>&)> check;
    };
    const Case cases[] = {
        {" ES ", [](const auto& v) { return is<CVersionES>(v); }},
        {"ES", [](const auto& v) { return is<CVersionES>(v); }},
        {"ES-ST", [](const auto& v) { return is<CVersionES>(v); }},
        {"US", [](const auto& v) { return is<CVersionUSNoDB>(v); }},
        {"USDB", [](const auto& v) { return is<CVersionUSWithDB>(v); }},
        {"BR", [](const auto& v) { return is<CVersionBR>(v); }},
        {"PelmarES", [](const auto& v) { return is<CVersionPelmarES>(v); }},
        {"DravonetES", [](const auto& v) { return is<CVersionDravonetES>(v); }},
        {"TolvanterESLite", [](const auto& v) { return is<CVersionTolvanterLiteES>(v); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(GEditions::selectEdition(str(c.text)))) << c.text;
}

TEST(GVersion, AnUnknownIdIsReportedWithItsTextAndGivesNoEdition)
{
    TempRegistry registry;
    const char* const ids[] = {"es", "Pelmares", "", "ES ST"};
    for (const char* id : ids) {
        TestSupport::ReportRecorder recorder;
        EXPECT_EQ(GEditions::selectEdition(str(id)), nullptr) << id;
        ASSERT_EQ(recorder.reports().size(), 1u) << id;
        const auto& report = recorder.reports().front();
        EXPECT_EQ(report.module, QStringLiteral("GVersion")) << id;
        EXPECT_EQ(report.procedure, QStringLiteral("dispatchVersion")) << id;
        EXPECT_EQ(report.number, qint32(0x80040400u)) << id;
        EXPECT_EQ(report.description, str(id).trimmed() + QStringLiteral(" is not a valid versionId.")) << id;
    }
    EXPECT_FALSE(anyWindowVisible());
}

TEST(Editions, AppCaptionOfEachEdition)
{
    struct Case {
        const char* id;
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {"ES", "", "Brandelmosquin"},
        {"ES", "Oferta", "Brandelmosquin - Oferta"},
        {"DravonetES", "Oferta", "Brandelmosquin - Oferta"},
        {"US", "", "Brandelmosquin"},
        {"PelmarES", "", "Brandelmosquin (via Pelmar)"},
        {"PelmarES", "Ofertas", "Brandelmosquin (via Pelmar) - Ofertas"},
    };
    for (const Case& c : cases) {
        const auto edition = GEditions::dispatchVersion(str(c.id));
        EXPECT_TRUE(edition) << c.id;
        if (!edition)
            continue;
        EXPECT_EQ(edition->AppCaption(str(c.name)), str(c.caption)) << c.id << " " << c.name;
    }
}

TEST(Editions, PaperSizeGradeScaleAndSwitchesOfEachEdition)
{
    struct Case {
        const char* id;
        qint32 paper;
        float grade;
        qint32 locale;
        bool salary;
    };
    const Case cases[] = {
        {"ES", 9, 10, 10000, false},   {"PelmarES", 9, 10, 10000, false}, {"DravonetES", 9, 10, 10000, false},
        {"US", 1, 4, 0, true},         {"BR", 1, 4, 0, false},
    };
    for (const Case& c : cases) {
        const auto edition = GEditions::dispatchVersion(str(c.id));
        EXPECT_EQ(edition->PaperSize(), c.paper) << c.id;
        EXPECT_FLOAT_EQ(edition->DefaultGradeScale(), c.grade) << c.id;
        EXPECT_EQ(edition->QualityAssuranceReportLocale(), c.locale) << c.id;
        EXPECT_EQ(edition->HasSalaryCom(), c.salary) << c.id;
        EXPECT_TRUE(edition->CanSendEmail()) << c.id;
        EXPECT_EQ(edition->OptionsPanelClassName(), QStringLiteral("Pondril.UTabbedOptionsPanel")) << c.id;
    }
    QObject combo;
    GEditions::dispatchVersion(QStringLiteral("ES"))->setCountryNames(&combo);
    EXPECT_EQ(combo.property("countryNames"), QVariant(false));
    GEditions::dispatchVersion(QStringLiteral("US"))->setCountryNames(&combo);
    EXPECT_EQ(combo.property("countryNames"), QVariant(true));
}

TEST(Editions, SpanishPersonalInfoPagesForAnEmptyAndAFilledCareerLog)
{
    for (const char* id : {"ES", "PelmarES", "DravonetES"}) {
        const auto edition = GEditions::dispatchVersion(str(id));
        bool empty = false; // an empty career log: the introduction comes first
        const QVariantList first = edition->getPagesForPersonalInfo(empty);
        EXPECT_EQ(GPageList::keys(first), QVariantList({1, 3, 4, 5, 6, 7, 8, 9, 10})) << id;
        EXPECT_EQ(GPageList::classNames(first),
                  QStringList({"CPersonalInfoPage0", "CPersonalInfoPage1NoParser", "CPersonalInfoPage2",
                               "CPersonalInfoPage3", "CPersonalInfoPage4", "CPersonalInfoPage5",
                               "CPersonalInfoPage6NoParser", "CPersonalInfoPage7", "CPersonalInfoPage8"}))
            << id;
        bool filled = true;
        const QVariantList again = edition->getPagesForPersonalInfo(filled);
        EXPECT_EQ(GPageList::keys(again), QVariantList({2, 3, 4, 5, 6, 7, 8, 9})) << id;
        EXPECT_EQ(GPageList::classNames(again).first(), QStringLiteral("CPersonalInfoPage1NoParser")) << id;
        // New page objects on every call.
        const auto pageOf = [](const QVariantList& list, int i) {
            return GVariant::toObject<CPair>(list.at(i))->second();
        };
        EXPECT_NE(GVariant::identity(pageOf(first, 1)), GVariant::identity(pageOf(again, 0))) << id;

        EXPECT_EQ(GPageList::classNames(edition->getPagesForAnswerToPost()),
                  QStringList({"CNewDispatchPage0NoParser", "CNewDispatchPage1", "CNewDispatchPage2",
                               "CNewDispatchPage4"}))
            << id;
        const QVariantList direct = edition->getPagesForDirectSolicitation();
        EXPECT_EQ(GPageList::keys(direct), QVariantList({"initial", "data_selection", "theme_selection",
                                                          "label_selection", "goodbye"}))
            << id;
        EXPECT_EQ(GPageList::classNames(direct).first(), QStringLiteral("CNewDispatchPage0NoParser")) << id;
    }
}

TEST(Editions, DefaultPageLists)
{
    CBaseVersion edition;
    bool withIntro = false;
    EXPECT_EQ(GPageList::keys(edition.getPagesForPersonalInfo(withIntro)),
              QVariantList({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    bool skip = true;
    EXPECT_EQ(GPageList::classNames(edition.getPagesForPersonalInfo(skip)).at(5), QStringLiteral("CPersonalInfoPage6"));
    EXPECT_EQ(GPageList::keys(edition.getPagesForQuickDispatch()), QVariantList({1, 2, 3}));
    EXPECT_EQ(GPageList::classNames(edition.getPagesForQuickDispatch()),
              QStringList({"CNewDispatchPage1", "CNewDispatchPage2", "CNewDispatchPage4"}));
    EXPECT_TRUE(edition.getPagesForNullDispatch().isEmpty());
    EXPECT_EQ(GPageList::classNames(edition.getPagesForAnswerToPost()).first(), QStringLiteral("CNewDispatchPage0"));
    EXPECT_EQ(edition.getPagesForSingleExternalCompany().size(), 4);
    EXPECT_EQ(GPageList::keys(edition.getPagesForSearchCompanies()),
              QVariantList({"Keywords", "SectorAndState", "SalesAndEmployees", "Report"}));
}

TEST(Editions, PagePerFieldIsKeptWhileTheSpanishDataPageIsNewEachTime)
{
    TestSupport::ReportRecorder recorder;
    CVersionES es;
    EXPECT_EQ(es.PersonalInfoPageForField(40), es.PersonalInfoPageForField(40));
    EXPECT_NE(es.PersonalInfoPageForField(40), es.PersonalInfoPageForField(41));
    EXPECT_EQ(GPlaceholder::classOf(es.PersonalInfoPageForField(41)), QStringLiteral("CPersonalInfoPage2"));
    EXPECT_NE(es.PersonalInfoPageForField(502), es.PersonalInfoPageForField(502));
    EXPECT_EQ(GPlaceholder::classOf(es.PersonalInfoPageForField(502)), QStringLiteral("CPersonalInfoES"));
    EXPECT_EQ(GPlaceholder::classOf(es.PersonalInfoPageForField(63)), QStringLiteral("CPersonalInfoPage6NoParser"));
    EXPECT_EQ(es.PersonalInfoPageForField(20), nullptr);

    CBaseVersion base;
    EXPECT_EQ(GPlaceholder::classOf(base.PersonalInfoPageForField(63)), QStringLiteral("CPersonalInfoPage6"));
    EXPECT_EQ(base.PersonalInfoPageForField(20), nullptr);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CBaseVersion"), QStringLiteral("IVersion_PersonalInfoPageForField")));
}

TEST(Editions, KeptMembersAnswerTheSameObjectAndTheOthersNewOnes)
{
    TempRegistry registry;
    OwnDataFolder data;
    for (const char* id : {"ES", "PelmarES"}) {
        const auto edition = GEditions::dispatchVersion(str(id));
        const auto model = edition->AppModel();
        ASSERT_TRUE(model) << id;
        EXPECT_EQ(model, edition->AppModel()) << id;
        EXPECT_GT(std::dynamic_pointer_cast<CAppModel>(model)->IsisApp(), 0) << id;
        EXPECT_EQ(edition->AddressDisplayer(), edition->AddressDisplayer()) << id;
        EXPECT_TRUE(is<CAddressDisplayerES>(edition->AddressDisplayer())) << id;
        EXPECT_EQ(edition->Actions(), edition->Actions()) << id;
        EXPECT_EQ(edition->AppView(), edition->AppView()) << id;
        EXPECT_EQ(edition->AppPresenter(), edition->AppPresenter()) << id;
        EXPECT_NE(edition->NameRules(), edition->NameRules()) << id;
        EXPECT_TRUE(is<CNameRulesES>(edition->NameRules())) << id;
        EXPECT_NE(edition->Greeting(), edition->Greeting()) << id;
        EXPECT_TRUE(is<CGreetingES>(edition->Greeting()) && !is<CGreetingUS>(edition->Greeting())) << id;
        EXPECT_NE(edition->StartHereLoader(), edition->StartHereLoader()) << id;
        EXPECT_NE(edition->ProfileSamplesLoader(), edition->ProfileSamplesLoader()) << id;
        EXPECT_TRUE(is<CESProfilesLoader>(edition->ProfileSamplesLoader())) << id;
        EXPECT_TRUE(is<CLegacySkillsLoader>(edition->SkillHeadingsLoader())) << id;
        auto splash = edition->SplashScreen();
        EXPECT_TRUE(splash) << id;
        EXPECT_NE(splash.get(), edition->SplashScreen().get()) << id;
        EXPECT_NE(edition->getPagesForQuickDispatch(), edition->getPagesForQuickDispatch()) << id;
    }
    EXPECT_TRUE(is<CGreetingUS>(CBaseVersion().Greeting()));
}

TEST(Editions, DocumentsTakeTheEditionsPaperUnlessTheUserChoseOne)
{
    TempRegistry registry;
    struct Case { const char* id; qint32 paper; };
    const Case cases[] = {{"ES", 9}, {"US", 1}};
    for (const Case& c : cases) {
        GVersionTesting::setCurrent(GEditions::dispatchVersion(str(c.id)));
        EXPECT_EQ(GTxText::UserDefinedPaperSize(), c.paper) << c.id;
    }
    GApp::createKey();
    GApp::regSetValue(QStringLiteral("PaperSize"), QString(), 9);
    EXPECT_EQ(GTxText::UserDefinedPaperSize(), 9) << "the user's choice wins";
    GVersionTesting::setCurrent(nullptr);
}
