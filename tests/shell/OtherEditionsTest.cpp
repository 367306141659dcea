/*
 * Pins what the non-default editions answer: the sibling product's small and full editions, the
 * two US editions and the Brazilian one, and then how start-up turns arguments and environment
 * into an edition and a document locale. Most tests build an edition object and question it
 * through IVersion; those on commands and task panels build a whole window and go through its
 * edition or presenter. Modal answers, opened URLs and the current edition are state shared across
 * the process, so tests clear them before use or put them back afterwards. The default edition,
 * CBaseVersion, serves as the yardstick in several places.
 */
#include "OwnDataFolder.h"
#include "SpanishMainWindow.h"
#include "TempRegistry.h"
#include "TestSupport.h"

#include "model/careerdata/CAddressDisplayerNull.h"
#include "model/careerdata/CAddressRulesNull.h"
#include "model/careerdata/CAddressRulesUS.h"
#include "model/careerdata/CBrazilianNameTitle.h"
#include "model/careerdata/CName.h"
#include "model/careerdata/CNameRulesES.h"
#include "model/careerdata/CNameRulesNull.h"
#include "model/careerdata/CNameRulesUS.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IAddressDisplayer.h"
#include "model/careerdata/IGreeting.h"
#include "model/careerdata/IPersonalInfoPicker.h"
#include "core/CMap.h"
#include "core/GString.h"
#include "dialogs/TolvanterLiteESSplash.h"
#include "editions/CVersionBR.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "editions/CVersionTolvanterProES.h"
#include "editions/CVersionUSNoDB.h"
#include "editions/CVersionUSWithDB.h"
#include "editions/GEditions.h"
#include "mail/CDebugInfoSender.h"
#include "widgets/commandbars/TaskPanel.h"
#include "widgets/html/CPictureTableLoader.h"
#include "widgets/html/HtmlView.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"
#include "shell/CAppViewStateChanger.h"
#include "shell/CBaseVersion.h"
#include "shell/CExitApp.h"
#include "shell/CGreetingBR.h"
#include "shell/CGreetingES.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CResumeStateChanger.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/GPageList.h"
#include "shell/URemoteHelpPanel.h"
#include "shell/UTabbedOptionsPanel.h"
#include "shell/UTaskBarPresenter.h"
#include "wizard/CLegacySkillsLoader.h"
#include "wizard/CZQTTextPickerConfigurator.h"
#include "wizard/ZQTESProfileLoader.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Tests the dynamic type behind a shared pointer. A null pointer casts to null and gives false, so
// a missing object fails the expectation instead of crashing. An object of a class derived from
// Want passes too.
template <class Want, class Have>
bool otherEditionsTestIs(const std::shared_ptr<Have>& object)
{
    return std::dynamic_pointer_cast<Want>(object) != nullptr;
}

QString otherEditionsTestStr(const char* text) { return QString::fromUtf8(text); }

// Keeps the order in which Keys() lists the ids. The tests compare the result with ordered lists,
// so they pin the order of the map's keys as well as its content.
QList<qint32> keysOf(const std::shared_ptr<CMap>& map)
{
    QList<qint32> keys;
    for (const QVariant& key : map->Keys().toList())
        keys << key.toInt();
    return keys;
}

// Counts a command as held when the item converts to a non-null Command, so the callers check the
// class behind an id and not merely that the id is present.
template <class Command>
bool holds(const std::shared_ptr<CMap>& map, qint32 id)
{
    return GVariant::toObject<Command>(map->Item(id)) != nullptr;
}

// Takes the place of the selection tree and logs each tick as text, in call order: checkNode("a",
// true) logs "a off", checkFirstChildren("a", 2) logs "a first 2". Two editions behave alike when
// their logs are equal.
class OtherEditionsTestRecordingPicker : public IPersonalInfoPicker {
public:
    QStringList calls;
    // What the edition under test reads back through getJobSearchSituation(). The first-job case
    // further down relies on the default of 0.
    int situation = 0;
    void checkNode(const QString& key, bool uncheck) override
    {
        calls << key + (uncheck ? QStringLiteral(" off") : QString());
    }
    void checkFirstChildren(const QString& key, int n) override { calls << key + QStringLiteral(" first %1").arg(n); }
    int getJobSearchSituation() override { return situation; }
};

// The classic window of the sibling product's full edition, reached only from here.
using ProWindow = EditionMainWindow<CVersionTolvanterProES, CAppPresenter, CAppView>;
using LiteWindow = EditionMainWindow<CVersionTolvanterLiteES, CRibbonAppPresenter, CRibbonAppView>;

} // namespace

// ---- The sibling product

TEST(SiblingEditions, CommandMapsHoldTheirIdsAndSharedObjects)
{
    {
        // Each window has its own block, so this one is destroyed before the other edition's
        // window is built.
        LiteWindow w;
        const auto map = w.edition->Actions();
        ASSERT_TRUE(map);
        // The map must be the same object at each call, so that everyone who asks for it works on
        // the same commands.
        EXPECT_EQ(map, w.edition->Actions());
        EXPECT_EQ(keysOf(map), QList<qint32>({8410, 8411, 8414, 8416, 8420, 8427, 8950, 8951, 8955, 8956, 8957, 8958,
                                               8960}));
        // Compares object identity, not equality: both ids must lead to one shared command, so
        // state held in it is the same whichever id is used.
        EXPECT_EQ(GVariant::identity(map->Item(8416)), GVariant::identity(map->Item(8950)));
        EXPECT_TRUE(holds<CRemoteHelpDisplayer>(map, 8411));
        EXPECT_TRUE(holds<CExitApp>(map, 8955));
        EXPECT_TRUE(holds<CResumeStateChanger>(map, 8956));
        for (qint32 id : {8410, 8414, 8420, 8427, 8951})
            EXPECT_TRUE(holds<CAppViewStateChanger>(map, id)) << id;
        const auto report = GVariant::toObject<CDebugInfoSender>(map->Item(8960));
        ASSERT_TRUE(report);
        EXPECT_TRUE(report->AsksFirst());
        // Help runs on the ribbon window's own help panel.
        GVariant::toObject<IAction>(map->Item(8411))->exe();
        EXPECT_EQ(w.presenter->State(), 7);
    }
    {
        ProWindow w;
        const auto map = w.edition->Actions();
        ASSERT_TRUE(map);
        // The ribbon edition's ids less 8416 and 8950, the pair that shares one command there.
        EXPECT_EQ(keysOf(map), QList<qint32>({8410, 8411, 8414, 8420, 8427, 8951, 8955, 8956, 8957, 8958, 8960}));
        const auto report = GVariant::toObject<CDebugInfoSender>(map->Item(8960));
        ASSERT_TRUE(report);
        // Both editions use the same command class under 8960 but set it up differently: the
        // ribbon edition's asks first, this one does not.
        EXPECT_FALSE(report->AsksFirst());
        // The classic window has a browser help panel under state 7: help still shows it.
        GVariant::toObject<IAction>(map->Item(8411))->exe();
        EXPECT_EQ(w.presenter->State(), 7);
        // The reduced options panel takes the classic window's options place.
        EXPECT_NE(dynamic_cast<USimpleTabbedPreferencesPanel*>(
                      w.presenter->PanelsPresenter()->Panels()->Panel(27).get()),
                  nullptr);
    }
}

// Each page list is checked twice, once for its keys and once for its page classes, with the
// entries of both in page order. A page moved, dropped or given another key therefore fails one of
// the two.
TEST(SiblingEditions, PersonalInformationAndDispatchPageLists)
{
    CVersionTolvanterLiteES lite;
    CVersionTolvanterProES pro;
    const QStringList liteClasses = {"CPersonalInfoPage1NoJSS", "CPersonalInfoPage2", "CPersonalInfoPage4",
                                     "CPersonalInfoPage5NoPubs", "CPersonalInfoPage8ZQT"};
    // The small edition gives the same five pages whichever way the flag is set, and its keys
    // start at 2.
    for (bool skip : {true, false}) {
        // A separate variable goes into the call, so skip still holds the tested value for the
        // failure message even if the call changes its argument.
        bool flag = skip;
        const QVariantList pages = lite.getPagesForPersonalInfo(flag);
        EXPECT_EQ(GPageList::keys(pages), QVariantList({2, 3, 4, 5, 6})) << skip;
        EXPECT_EQ(GPageList::classNames(pages), liteClasses) << skip;
    }
    const QStringList proPages = {"CPersonalInfoPage1NoJSS", "CPersonalInfoPage2", "CPersonalInfoPage3",
                                  "CPersonalInfoPage4",      "CPersonalInfoPage5", "CPersonalInfoPage6NoParser",
                                  "CPersonalInfoPage7",      "CPersonalInfoPage8"};
    // The flag decides whether the full edition opens with CPersonalInfoPage0. With true there are
    // eight pages under keys 2 to 9. With false that page comes first under key 1 and the same
    // eight follow under 3 to 10, so CPersonalInfoPage1NoJSS has key 2 in one list and 3 in the
    // other. Code that looks up a page by key has to know which list it came from.
    bool filled = true;
    const QVariantList eight = pro.getPagesForPersonalInfo(filled);
    EXPECT_EQ(GPageList::keys(eight), QVariantList({2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(GPageList::classNames(eight), proPages);
    bool empty = false;
    const QVariantList nine = pro.getPagesForPersonalInfo(empty);
    EXPECT_EQ(GPageList::keys(nine), QVariantList({1, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(GPageList::classNames(nine), QStringList{"CPersonalInfoPage0"} + proPages);

    // The element type is spelled out because &lite and &pro are pointers to different classes,
    // from which a plain braced list could not deduce a common type.
    for (IVersion* edition : std::initializer_list<IVersion*>{&lite, &pro}) {
        EXPECT_EQ(GPageList::classNames(edition->getPagesForAnswerToPost()),
                  QStringList({"CNewDispatchPage0NoParser", "CNewDispatchPage1", "CNewDispatchPage2",
                               "CNewDispatchPage4"}));
        // Unlike the numbered lists, this one is keyed by step names. Only the class of its first
        // page is checked.
        const QVariantList direct = edition->getPagesForDirectSolicitation();
        EXPECT_EQ(GPageList::keys(direct),
                  QVariantList({"initial", "data_selection", "theme_selection", "label_selection", "goodbye"}));
        EXPECT_EQ(GPageList::classNames(direct).first(), QStringLiteral("CNewDispatchPage0NoParser"));
        // The inner default edition's lists for the rest.
        EXPECT_EQ(GPageList::keys(edition->getPagesForQuickDispatch()), QVariantList({1, 2, 3}));
    }
    // The field pages are kept per tag; the Spanish data page is new each time.
    EXPECT_EQ(lite.PersonalInfoPageForField(40), lite.PersonalInfoPageForField(40));
    EXPECT_NE(lite.PersonalInfoPageForField(40), lite.PersonalInfoPageForField(41));
    EXPECT_NE(pro.PersonalInfoPageForField(502), pro.PersonalInfoPageForField(502));
}

TEST(SiblingEditions, SwitchesValuesAndLooks)
{
    CVersionTolvanterLiteES lite;
    CVersionTolvanterProES pro;
    // One row per switch, with the answer expected from each edition. The reader returns a
    // QVariant so that flags, numbers and strings fit in one table.
    struct Case {
        const char* name;
        std::function<QVariant(IVersion&)> read;
        QVariant lite, pro;
    };
    // Float answers are widened to double so that they meet the double literals in the same type.
    // The equality is exact only because 10 and 4 have exact float forms; a value such as 1.34
    // would need a tolerant comparison, as in the US test.
    const Case cases[] = {
        {"CanSaveAsRTF", [](IVersion& v) { return v.CanSaveAsRTF(); }, false, false},
        {"CanSaveAsWord", [](IVersion& v) { return v.CanSaveAsWord(); }, true, true},
        {"CanSaveAsPDF", [](IVersion& v) { return v.CanSaveAsPDF(); }, true, true},
        {"CanSaveAsAscii", [](IVersion& v) { return v.CanSaveAsAscii(); }, false, true},
        {"CanSaveAsHtml", [](IVersion& v) { return v.CanSaveAsHtml(); }, false, true},
        {"CanSendEmail", [](IVersion& v) { return v.CanSendEmail(); }, false, true},
        {"HasSupportButton", [](IVersion& v) { return v.HasSupportButton(); }, false, true},
        {"CanCallExternalWordProcessor", [](IVersion& v) { return v.CanCallExternalWordProcessor(); }, false, false},
        {"HasFullScreenMode", [](IVersion& v) { return v.HasFullScreenMode(); }, false, false},
        {"ShowCoverLetterTab", [](IVersion& v) { return v.ShowCoverLetterTab(); }, false, false},
        {"HasMultipleProfiles", [](IVersion& v) { return v.HasMultipleProfiles(); }, false, false},
        {"PanelCaptionVisible", [](IVersion& v) { return v.PanelCaptionVisible(); }, false, false},
        {"HasSalaryCom", [](IVersion& v) { return v.HasSalaryCom(); }, false, false},
        {"HasOnlineDegreeState", [](IVersion& v) { return v.HasOnlineDegreeState(); }, false, false},
        {"EducationHasMajor", [](IVersion& v) { return v.EducationHasMajor(); }, false, false},
        {"DefaultJobSearchSituation", [](IVersion& v) { return v.DefaultJobSearchSituation(); }, 3, 0},
        {"PaperSize", [](IVersion& v) { return v.PaperSize(); }, 9, 9},
        {"DefaultGradeScale", [](IVersion& v) { return double(v.DefaultGradeScale()); }, 10.0, 10.0},
        {"FirstVersionNumber", [](IVersion& v) { return double(v.FirstVersionNumber()); }, 4.0, 4.0},
        {"QualityAssuranceReportLocale", [](IVersion& v) { return v.QualityAssuranceReportLocale(); }, 10000, 10000},
        {"WizardBackgroundColor", [](IVersion& v) { return v.WizardBackgroundColor(); }, 0xDBCDC7, 0xDBCDC7},
        {"WizardForegroundColor", [](IVersion& v) { return v.WizardForegroundColor(); }, 0x027DFF, 0x027DFF},
        {"WizardStepForeColor", [](IVersion& v) { return v.WizardStepForeColor(); }, 0x58373D, 0x58373D},
        {"WizardStepFontName", [](IVersion& v) { return v.WizardStepFontName(); }, "Arial Black", "Arial Black"},
        {"HowToNewOccColor", [](IVersion& v) { return v.HowToNewOccColor(); }, 0x996699, 0x996699},
        {"OptionsPanelClassName", [](IVersion& v) { return v.OptionsPanelClassName(); },
         "Pondril.USimpleTabbedPreferencesPanel", "Pondril.USimpleTabbedPreferencesPanel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(lite), c.lite) << "Lite " << c.name;
        EXPECT_EQ(c.read(pro), c.pro) << "Pro " << c.name;
    }
    for (IVersion* edition : std::initializer_list<IVersion*>{&lite, &pro}) {
        EXPECT_TRUE(otherEditionsTestIs<CNameRulesES>(edition->NameRules()));
        EXPECT_TRUE(otherEditionsTestIs<CGreetingES>(edition->Greeting()));
        EXPECT_TRUE(otherEditionsTestIs<ZQTESProfileLoader>(edition->ProfileSamplesLoader()));
        EXPECT_TRUE(otherEditionsTestIs<CLegacySkillsLoader>(edition->SkillHeadingsLoader()));
        EXPECT_TRUE(otherEditionsTestIs<CZQTTextPickerConfigurator>(edition->TextPickerConfigurator()));
        EXPECT_NE(dynamic_cast<TolvanterLiteESSplash*>(edition->SplashScreen().get()), nullptr);
        // A bare QObject is enough here, because setCountryNames leaves its result in the dynamic
        // property "countryNames". These editions store false, the US and Brazilian ones true.
        QObject combo;
        edition->setCountryNames(&combo);
        EXPECT_EQ(combo.property("countryNames"), QVariant(false));
    }
    // Only the small edition has its own start page loader.
    const auto liteStart = std::dynamic_pointer_cast<CPictureTableLoader>(lite.StartHereLoader());
    ASSERT_TRUE(liteStart);
    // Both editions' loaders are CPictureTableLoader objects, so a cast cannot tell them apart and
    // the reported class name has to. STREQ compares the text, not the pointers.
    EXPECT_STREQ(liteStart->ClassName(), "CStartHereLoaderTolvanter");
    EXPECT_STREQ(std::dynamic_pointer_cast<CPictureTableLoader>(pro.StartHereLoader())->ClassName(), "CStartHereLoader");
}

TEST(SiblingEditions, LastPageCancelAsksAndOnlyNoCloses)
{
    CVersionTolvanterLiteES lite;
    CVersionTolvanterProES pro;
    for (IVersion* edition : std::initializer_list<IVersion*>{&lite, &pro}) {
        struct Case { int answer; bool closes; };
        // Answer 7 lets the wizard close and the method returns true; answer 6 keeps the user in
        // the wizard and it returns false.
        for (const Case c : {Case{6, false}, Case{7, true}}) {
            // The request list outlives each call, so it is emptied first. Otherwise the count of
            // one below would fail on the second turn, and front() would return an older request.
            TestSupport::modalRequests().clear();
            TestSupport::setModalAnswer(c.answer);
            EXPECT_EQ(edition->OnPersonalInfoLastPageCancel(), c.closes) << c.answer;
            ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
            const auto& request = TestSupport::modalRequests().front();
            EXPECT_EQ(request.caption, GString::rcString(2530));
            EXPECT_TRUE(request.text.contains(QStringLiteral("¿Quieres quedarte en el asistente"))) << request.text.toStdString();
        }
    }
    // Resets the shared answer, which the loop left at 7, so that it does not leak into later
    // tests. The default edition returns true with it at 0.
    TestSupport::setModalAnswer(0);
    EXPECT_TRUE(CBaseVersion().OnPersonalInfoLastPageCancel());
}

TEST(SiblingEditions, DefaultSelectionFollowsTheSituationAsTheDefaultEditionDoes)
{
    CVersionTolvanterLiteES lite;
    CVersionTolvanterProES pro;
    CBaseVersion base;
    // The default edition supplies the expected log for each situation from 0 to 6, so this loop
    // needs no change when the default ticks change, as long as the sibling editions follow.
    for (int situation = 0; situation <= 6; ++situation) {
        // Fresh recorders on each turn, because the logs only grow and would otherwise mix the
        // situations.
        OtherEditionsTestRecordingPicker expected, fromLite, fromPro;
        expected.situation = fromLite.situation = fromPro.situation = situation;
        base.checkDefaultPersonalInfo(&expected, nullptr, nullptr, 0);
        lite.checkDefaultPersonalInfo(&fromLite, nullptr, nullptr, 0);
        pro.checkDefaultPersonalInfo(&fromPro, nullptr, nullptr, 0);
        EXPECT_EQ(fromLite.calls, expected.calls) << situation;
        EXPECT_EQ(fromPro.calls, expected.calls) << situation;
    }
    OtherEditionsTestRecordingPicker firstJob;
    lite.checkDefaultPersonalInfo(&firstJob, nullptr, nullptr, 0);
    // The list is searched for a whole entry, so only a plain tick counts. An untick would be
    // logged as "professional_experience off" and would not match. Situation 0 must tick this node
    // and situation 3 must not.
    EXPECT_TRUE(firstJob.calls.contains(QStringLiteral("professional_experience")));
    OtherEditionsTestRecordingPicker settled;
    settled.situation = 3;
    lite.checkDefaultPersonalInfo(&settled, nullptr, nullptr, 0);
    EXPECT_FALSE(settled.calls.contains(QStringLiteral("professional_experience")));
    // No picker: nothing to tick and nothing fails.
    TestSupport::ReportRecorder recorder;
    lite.checkDefaultPersonalInfo(nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(recorder.reports().empty());
}

namespace {
// Every picture a page or its style sheet names, by file name.
QStringList picturesNamed(const QString& text)
{
    QStringList names;
    // Group 1 catches src="a.png" and group 2 catches url(b.gif); the loop takes whichever is
    // filled. Repeated names stay in the result. The raw string needs its own delimiter because
    // the pattern itself contains a closing bracket followed by a quote, which would end a plain
    // one. Being static, the pattern is built once.
    static const QRegularExpression pattern(QStringLiteral(R"re((?:src="([^"]+)"|url\(([^)]+)\)))re"));
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        names << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
    }
    return names;
}
} // namespace

TEST(SiblingEditions, PagesFindEveryPictureAndTheStyleSheetThroughTheirLoaders)
{
    // Started before the edition is made, so that reports raised while the pages and loaders are
    // built count as well in the check at the end.
    TestSupport::ReportRecorder recorder;
    CVersionTolvanterLiteES lite;
    // Read straight from the resources as the reference copy: its pictures are checked with each
    // page's, and each loader must later serve the same text.
    const QString css = QString::fromUtf8(GString::rcBytes(350, QStringLiteral("tolvanter/CSS")));
    ASSERT_FALSE(css.isEmpty());
    struct Case {
        const char* page;
        QString html;
        std::shared_ptr<IHtmlResLoader> loader;
    };
    const Case cases[] = {
        {"career log", lite.CareerLogHtml(), lite.CareerLogLoader()},
        {"start page", lite.StartHereHtml(), lite.StartHereLoader()},
        {"create résumés", lite.CreateResumesHtml(), lite.CreateResumesLoader()},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.html.isEmpty()) << c.page;
        EXPECT_TRUE(c.html.contains(QStringLiteral("text/css"))) << c.page;
        auto* loader = dynamic_cast<CPictureTableLoader*>(c.loader.get());
        ASSERT_NE(loader, nullptr) << c.page;
        // Page and style sheet are scanned as one text, since both ask the same loader for
        // pictures. A name the loader does not know gives 0, as the career log check below shows,
        // and so fails the lower bound.
        for (const QString& name : picturesNamed(c.html + css)) {
            const int id = loader->imageFor(name);
            EXPECT_GE(id, 359) << c.page << " " << name.toStdString();
            EXPECT_LE(id, 373) << c.page << " " << name.toStdString();
        }
        // The view asks for the style sheet and a picture and gets the product's own.
        HtmlView view;
        // Must come before the emits, since it ties the loader to this view. The requests are
        // local objects read right after each emit, so the loader has to fill them in while the
        // signal is being delivered.
        c.loader->Create(&view);
        HtmlLoadRequest style{HtmlView::Style, QStringLiteral("tolvanter.css")};
        emit view.OnLoadData(&style);
        EXPECT_TRUE(style.answered) << c.page;
        EXPECT_EQ(QString::fromUtf8(style.data), css) << c.page;
        HtmlLoadRequest picture{HtmlView::Image, QStringLiteral("bgRpt2.gif")};
        emit view.OnLoadData(&picture);
        // Number 364 is looked up under two resource types. The second check shows that the two
        // pictures differ, so the first would notice a loader that fell back to the plain "IMAGE"
        // type.
        EXPECT_EQ(picture.data, GString::rcBytes(364, QStringLiteral("tolvanter/IMAGE"))) << c.page;
        EXPECT_NE(picture.data, GString::rcBytes(364, QStringLiteral("IMAGE"))) << "another product's picture";
    }
    // The start page's two buttons are its own.
    const auto start = std::dynamic_pointer_cast<CPictureTableLoader>(lite.StartHereLoader());
    EXPECT_EQ(start->imageFor(QStringLiteral("create_resume.png")), 372);
    EXPECT_EQ(start->imageFor(QStringLiteral("edit_career.png")), 373);
    // The career log's loader does not have the start page's button in its table and answers 0.
    EXPECT_EQ(std::dynamic_pointer_cast<CPictureTableLoader>(lite.CareerLogLoader())
                  ->imageFor(QStringLiteral("create_resume.png")),
              0);
    EXPECT_TRUE(recorder.reports().empty());
}

// ---- The US editions

TEST(USEditions, NameAndAddressRulesMajorAndEmptyDatabaseLists)
{
    for (const char* id : {"US", "USDB"}) {
        const auto edition = GEditions::dispatchVersion(otherEditionsTestStr(id));
        ASSERT_TRUE(edition) << id;
        EXPECT_TRUE(otherEditionsTestIs<CNameRulesUS>(edition->NameRules())) << id;
        // Two calls must give two separate objects. Both temporary shared pointers live until the
        // whole comparison is done, so the second object cannot reuse the first one's address and
        // look equal.
        EXPECT_NE(edition->NameRules(), edition->NameRules()) << id;
        EXPECT_TRUE(otherEditionsTestIs<CAddressRulesUS>(edition->AddressRules())) << id;
        EXPECT_NE(edition->AddressRules(), edition->AddressRules()) << id;
        EXPECT_TRUE(edition->EducationHasMajor()) << id;
        EXPECT_TRUE(edition->HasSalaryCom()) << id;
        EXPECT_FALSE(edition->HasOnlineDegreeState()) << id;
        // 1.34 has no exact binary form, so the comparison allows for rounding in the last places.
        EXPECT_FLOAT_EQ(edition->FirstVersionNumber(), 1.34f) << id;
        // Both lists are empty for "USDB" as well as for "US", so callers must cope with a
        // dispatch that has no pages.
        EXPECT_TRUE(edition->getPagesForNormalDispatch().isEmpty()) << id;
        EXPECT_TRUE(edition->getPagesForSearchCompanies().isEmpty()) << id;
        // The rest is the default edition's.
        EXPECT_EQ(edition->getPagesForExternalWantAdd().size(), 4) << id;
        EXPECT_EQ(edition->PaperSize(), 1) << id;
        QObject combo;
        edition->setCountryNames(&combo);
        EXPECT_EQ(combo.property("countryNames"), QVariant(true)) << id;
    }
    // The default edition answers false, which shows that the true above is the US editions' own.
    EXPECT_FALSE(CBaseVersion().EducationHasMajor());
}

namespace {
// A classic window for the given edition with shortcuts into its task panel. The base class
// depends on the template parameter, so presenter must be reached through this-> for the compiler
// to find it.
template <class Edition>
struct TaskPanelWindow : EditionMainWindow<Edition, CAppPresenter, CAppView> {
    // Gives the ids in panel order. A group that does not exist yields an empty list, so its
    // absence shows up as a list mismatch and not as a crash.
    QList<qint32> items(qint32 groupId) const
    {
        QList<qint32> ids;
        const TaskPanelGroup* group = this->presenter->TaskPanel()->tasks()->findGroup(groupId);
        if (group)
            for (const TaskPanelItem* item : group->items())
                ids << item->id();
        return ids;
    }
    // Neither the group nor the item is checked for null, so ask only for ids that items() has
    // returned for the same group.
    QString caption(qint32 groupId, qint32 id) const
    {
        return this->presenter->TaskPanel()->tasks()->findGroup(groupId)->findItem(id)->caption();
    }
};

// A template because the edition is part of the window's type; name only labels the failures.
template <class Edition>
void checkMoreInformation(const char* name)
{
    TaskPanelWindow<Edition> w;
    // The order is the one shown on the panel, not numeric: 8964 stands before 8963.
    EXPECT_EQ(w.items(8405), QList<qint32>({8427, 8962, 8964, 8963, 8428, 8418, 8429})) << name;
    // Each in this build's Spanish, with an icon as the other items have.
    const QRegularExpression english(QStringLiteral("\\b(how|much|worth|salary|survey)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
    // The pattern matches whole words in either case, so a caption with "Salary" fails while one
    // with "show" passes although it contains "how".
    for (qint32 id : w.items(8405)) {
        EXPECT_FALSE(w.caption(8405, id).isEmpty()) << name << " " << id;
        EXPECT_FALSE(english.match(w.caption(8405, id)).hasMatch()) << name << " " << id << ": "
                                                                     << w.caption(8405, id).toStdString();
        EXPECT_FALSE(w.presenter->TaskPanel()->tasks()->icon(id).isNull()) << name << " " << id;
    }
    EXPECT_EQ(w.items(8400), QList<qint32>({8410, 8411, 8413, 8414, 8459})) << name;
    EXPECT_EQ(w.items(8401), QList<qint32>({8415, 8416})) << name;
    // Both salary links open the same page.
    TestSupport::openedUrls().clear();
    // Emitting the panel's signal does what a user's click would. The list of opened URLs was
    // emptied just before, so entry 0 comes from 8418 and entry 1 from 8429.
    for (qint32 id : {8418, 8429})
        emit w.presenter->TaskPanel()->tasks()->itemClick(
            w.presenter->TaskPanel()->tasks()->findGroup(8405)->findItem(id));
    // Stops here on a wrong count, because the lines below read entries 0 and 1 without checking.
    ASSERT_EQ(TestSupport::openedUrls().size(), 2u) << name;
    EXPECT_EQ(TestSupport::openedUrls().at(0), TestSupport::openedUrls().at(1)) << name;
    EXPECT_EQ(TestSupport::openedUrls().at(0).toString(), GString::rcString(8079)) << name;
}
} // namespace

TEST(USEditions, MoreInformationGroupHoldsSevenLinksInOrder)
{
    checkMoreInformation<CVersionUSNoDB>("US");
    checkMoreInformation<CVersionUSWithDB>("USDB");
    // With the Brazilian edition the same group holds 8427 alone, so the other six links belong to
    // the US editions and not to the panel in general.
    TaskPanelWindow<CVersionBR> br;
    EXPECT_EQ(br.items(8405), QList<qint32>({8427}));
}

// ---- The Brazil edition

TEST(BrazilEdition, GreetingsAndFormsOfAddressInPortuguese)
{
    // Declared before the edition, so that it is in place when the edition is built and is
    // destroyed after it.
    TempRegistry registry;
    CVersionBR edition;
    const auto greeting = edition.Greeting();
    ASSERT_TRUE(otherEditionsTestIs<CGreetingBR>(greeting));
    EXPECT_NE(greeting, edition.Greeting());
    EXPECT_NE(edition.NameTitle(), edition.NameTitle());
    EXPECT_EQ(greeting->DefaultGenericTemplate(), QStringLiteral("Prezados Senhores"));

    struct Case {
        const char* title;
        EGender gender;
        const char* salutation;
    };
    // The title settles only the gender, and the salutation then uses a fixed form: "Dr" gives
    // "Prezado Sr. Souza", without the doctorate. Some titles stand without their full stop, as in
    // "Dr" and "Srta". Case matters: "Sr." is male but "sr" is undetermined, and an undetermined,
    // foreign or empty title falls back to the generic "Prezados Senhores" with no surname.
    const Case cases[] = {
        {"Sr.", eMale, "Prezado Sr. Souza"},      {"Dr", eMale, "Prezado Sr. Souza"},
        {"Prof.", eMale, "Prezado Sr. Souza"},    {"Sra.", eFemale, "Prezada Sra. Souza"},
        {"Srta", eFemale, "Prezada Sra. Souza"},  {"Dra.", eFemale, "Prezada Sra. Souza"},
        {"D.", eFemale, "Prezada Sra. Souza"},    {"Profa.", eFemale, "Prezada Sra. Souza"},
        {"", eUndetermined, "Prezados Senhores"}, {"Mr", eUndetermined, "Prezados Senhores"},
        {"sr", eUndetermined, "Prezados Senhores"},
    };
    const auto titles = edition.NameTitle();
    ASSERT_TRUE(otherEditionsTestIs<CBrazilianNameTitle>(titles));
    for (const Case& c : cases) {
        EXPECT_EQ(titles->getGender(otherEditionsTestStr(c.title)), c.gender) << c.title;
        CName name;
        // The name is created with an undetermined gender and the edition's title object, so a
        // gendered salutation can come only from the title.
        name.Create(QStringLiteral("Ana"), QStringLiteral("Souza"), otherEditionsTestStr(c.title), QString(), eUndetermined, titles);
        EXPECT_EQ(edition.Greeting()->Exec(name), otherEditionsTestStr(c.salutation)) << c.title;
    }
}

TEST(BrazilEdition, OwnModelRootNoAddressLayoutAndDefaultRules)
{
    TempRegistry registry;
    OwnDataFolder data;
    CVersionBR edition;
    const auto model = edition.AppModel();
    ASSERT_TRUE(model);
    // The model is kept and shared between calls, while the address layout below is a new object
    // each time.
    EXPECT_EQ(model, edition.AppModel());
    EXPECT_GT(std::dynamic_pointer_cast<CAppModel>(model)->IsisApp(), 0);

    const auto layout = edition.AddressDisplayer();
    ASSERT_TRUE(otherEditionsTestIs<CAddressDisplayerNull>(layout));
    EXPECT_NE(layout, edition.AddressDisplayer());
    // Even a complete address comes out as an empty string, so text built from this layout has to
    // allow for having no address.
    EXPECT_EQ(layout->format(QStringLiteral("Rua Augusta, 1500"), QStringLiteral("São Paulo"), QStringLiteral("SP"),
                             QStringLiteral("01304-001"), QStringLiteral("Brasil")),
              QString());
    EXPECT_TRUE(otherEditionsTestIs<CNameRulesNull>(edition.NameRules()));
    EXPECT_TRUE(otherEditionsTestIs<CAddressRulesNull>(edition.AddressRules()));
    EXPECT_FALSE(edition.HasSalaryCom());
    EXPECT_FLOAT_EQ(edition.FirstVersionNumber(), 4.0f);
    EXPECT_FALSE(edition.EducationHasMajor());
    QObject combo;
    edition.setCountryNames(&combo);
    EXPECT_EQ(combo.property("countryNames"), QVariant(true));
}

// ---- Choosing the edition at start-up

TEST(StartupEdition, TheSwitchNamesTheEditionAndAnUnknownIdGivesNone)
{
    struct Case {
        QStringList arguments;
        const char* environment;
        const char* id;
    };
    // The rows fix the precedence. The switch wins over the environment, written as two arguments
    // or with an equals sign. The environment value is trimmed, so " US " gives "US". A switch
    // with no value gives an empty id and does not fall back to the environment's "USDB".
    const Case cases[] = {
        {{"brandelmosquin"}, "", ""},
        {{"brandelmosquin"}, " US ", "US"},
        {{"brandelmosquin", "--edition", "BR"}, "US", "BR"},
        {{"brandelmosquin", "--edition=TolvanterESLite"}, "", "TolvanterESLite"},
        {{"brandelmosquin", "--edition"}, "USDB", ""},
        {{"--edition=US"}, "", ""}, // the first argument is the program
    };
    for (const Case& c : cases)
        EXPECT_EQ(GEditions::startupEditionId(c.arguments, otherEditionsTestStr(c.environment)), otherEditionsTestStr(c.id)) << c.arguments.join(' ').toStdString();

    // The documents' locale: the system's when it speaks the edition's language.
    struct LocaleCase {
        const char* edition;
        QLocale system;
        QLocale expected;
    };
    const QLocale spain(QLocale::Spanish, QLocale::Spain), mexico(QLocale::Spanish, QLocale::Mexico),
        us(QLocale::English, QLocale::UnitedStates), uk(QLocale::English, QLocale::UnitedKingdom),
        brazil(QLocale::Portuguese, QLocale::Brazil), c(QLocale::C);
    // Only the language is compared, not the country: "USDB" on a British system keeps the British
    // locale and "ES" on a Mexican one keeps the Mexican. On a mismatch the edition's home locale
    // is used, so "US" on a Spanish system gives American English. The C locale counts as a
    // mismatch even for "US", and an empty id behaves as Spanish.
    const LocaleCase locales[] = {
        {"", c, spain},          {"", us, spain},      {"ES", mexico, mexico}, {"ES", spain, spain},
        {"TolvanterESLite", uk, spain}, {"US", spain, us}, {"USDB", uk, uk},   {"US", c, us},
        {"BR", spain, brazil},   {"BR", brazil, brazil},
    };
    for (const LocaleCase& l : locales) {
        SCOPED_TRACE(std::string(l.edition) + " on " + l.system.name().toStdString());
        EXPECT_EQ(GEditions::documentLocale(otherEditionsTestStr(l.edition), l.system), l.expected);
    }
    // Exercises Qt's own locale data: the long Spanish date has a lower-case weekday and month, so
    // a change in that data shows up here.
    EXPECT_EQ(spain.toString(QDate(2026, 12, 15), spain.dateFormat(QLocale::LongFormat)),
              QStringLiteral("martes, 15 de diciembre de 2026"));

    struct Made {
        const char* id;
        std::function<bool(const std::shared_ptr<IVersion>&)> check;
    };
    const Made made[] = {
        {"USDB", [](const auto& v) { return otherEditionsTestIs<CVersionUSWithDB>(v); }},
        {"BR", [](const auto& v) { return otherEditionsTestIs<CVersionBR>(v); }},
        {"TolvanterESLite", [](const auto& v) { return otherEditionsTestIs<CVersionTolvanterLiteES>(v); }},
    };
    for (const Made& m : made) {
        // Drops the edition chosen by the previous row, so that the check sees the result of this
        // row's choice.
        GVersion::release();
        GEditions::chooseAtStartup(otherEditionsTestStr(m.id));
        EXPECT_TRUE(m.check(GVersion::Current())) << m.id;
    }
    TestSupport::ReportRecorder recorder;
    GVersion::release();
    // An unknown id must leave no current edition, with a report filed, and must not quietly
    // select a default. Code that runs after such a start has to expect a null Current().
    GEditions::chooseAtStartup(QStringLiteral("Pro"));
    EXPECT_EQ(GVersion::Current(), nullptr);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("GVersion"), QStringLiteral("dispatchVersion")));
    // The current edition is shared by the whole process, so the state left by the failed choice
    // is released and the editions are installed again before other tests run.
    GVersion::release();
    GEditions::install();
}
