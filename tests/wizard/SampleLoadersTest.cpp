#include "RecordingTextPicker.h"
#include "ReportRecorder.h"
#include "TestFiles.h"

#include "core/CMap.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "editions/CVersionES.h"
#include "core/GString.h"
#include "wizard/CESAchievementsLoader.h"
#include "wizard/CESDutiesLoader.h"
#include "wizard/CESProfilesLoader.h"
#include "wizard/CESSkillsLoader.h"
#include "wizard/CLegacySkillsLoader.h"
#include "wizard/CPondrilTextPickerConfigurator.h"
#include "wizard/CUSAchievementsLoader.h"
#include "wizard/CUSDutiesLoader.h"
#include "wizard/CUSProfilesLoader.h"
#include "wizard/CUSSkillsLoader.h"
#include "wizard/CZQTESSkillsLoader.h"
#include "wizard/CZQTTextPickerConfigurator.h"
#include "wizard/GTextPickerLoader.h"
#include "wizard/ZQTESAchievementsLoader.h"
#include "wizard/ZQTESDutiesLoader.h"
#include "wizard/ZQTESProfileLoader.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include "TestPaths.h"

namespace {

QString fixture(const char* name)
{
    return QString::fromUtf8(TestFiles::read(QStringLiteral(BM_TEST_DATA_DIR "/samples/") + QLatin1String(name)));
}

} // namespace

TEST(TextPickerLoader, ReadsEveryLineEndAlikeAndSortsIgnoringCase)
{
    const QStringList sorted = {"Alfa primera", "beta segunda", "delta cuarta", "Gamma tercera", "zeta de prueba"};
    for (const char* file : {"crlf.txt", "cr.txt", "lf.txt"}) {
        RecordingTextPicker picker;
        GTextPickerLoader::loadText(fixture(file), picker, -1);
        // The category keeps its trailing blank; the empty line carries nothing.
        EXPECT_EQ(picker.names(), QStringList{"Ventas "}) << file;
        EXPECT_EQ(picker.items("Ventas "), sorted) << file;
    }
}

TEST(TextPickerLoader, OffersAtMostTheGivenNumberOfPhrases)
{
    struct Case {
        const char* file;
        int maxItems;
        int offered;
    };
    const Case cases[] = {
        {"lf.txt", -1, 5}, {"lf.txt", 0, 5}, {"lf.txt", 3, 3}, {"lf.txt", 9, 5}, {"one.txt", 3, 1},
    };
    for (const auto& c : cases) {
        RecordingTextPicker picker;
        GTextPickerLoader::loadText(fixture(c.file), picker, c.maxItems);
        EXPECT_EQ(picker.itemCount(), c.offered) << c.file << " max " << c.maxItems;
    }
    RecordingTextPicker three;
    GTextPickerLoader::loadText(fixture("crlf.txt"), three, 3);
    EXPECT_EQ(three.items("Ventas "), (QStringList{"Alfa primera", "beta segunda", "delta cuarta"}));
}

TEST(TextPickerLoader, MissingOrEmptyResourceAddsNothingAndGoesOn)
{
    TestSupport::ReportRecorder reports;
    RecordingTextPicker picker;
    GTextPickerLoader::loadText(QString(), picker, -1);
    GTextPickerLoader::loadText(QStringLiteral("\r\n\n"), picker, -1);
    EXPECT_TRUE(picker.categories.empty());
    // No resource has these ids: each is reported and skipped.
    GTextPickerLoader::loadTextRange(59990, 59991, picker, -1);
    EXPECT_TRUE(picker.categories.empty());
    EXPECT_TRUE(reports.hasReport("GString", "rcFile"));
}

TEST(LegacySkillsLoader, ParsesCategoriesInKeyOrderWithHeadingsInFileOrder)
{
    RecordingTextPicker picker;
    CLegacySkillsLoader::loadSkills(fixture("skills.txt"), picker);
    // Comments and the empty line are skipped; a repeated name keeps its first
    // group; the name with two trailing blanks keeps them.
    EXPECT_EQ(picker.names(), (QStringList{"Administración", "Dirección  ", "Ventas"}));
    EXPECT_EQ(picker.items("Administración"), (QStringList{"Gestión documental", "Archivo"}));
    EXPECT_EQ(picker.items("Dirección  "), (QStringList{"Planificación estratégica", "Liderazgo de equipos"}));
    EXPECT_EQ(picker.items("Ventas"), (QStringList{"Prospección", "Negociación", "Cierre de ventas"}));
}

TEST(LegacySkillsLoader, BadTextOffersNoHeadingsAndIsReported)
{
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"node number not a number", fixture("skills-badnode.txt")},
        {"no @ between the parts", QStringLiteral("1|Uno\n{1|a}")},
    };
    for (const auto& c : cases) {
        TestSupport::ReportRecorder reports;
        RecordingTextPicker picker;
        CLegacySkillsLoader::loadSkills(c.text, picker);
        EXPECT_TRUE(picker.categories.empty()) << c.name;
        EXPECT_TRUE(reports.hasReport("CLegacySkillsLoader", "parseSkills")) << c.name;
    }
}

TEST(TextPickerLoaders, FillTheirListsFromTheirOwnResources)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ITextPickerLoader>()> make;
        int careerFirst, careerLast, personal, maxItems, personalLoads;
    };
    const Case cases[] = {
        {"CUSProfilesLoader", [] { return std::make_shared<CUSProfilesLoader>(); }, 60030, 60055, 60056, -1, 1},
        {"CUSDutiesLoader", [] { return std::make_shared<CUSDutiesLoader>(); }, 60057, 60082, 60083, -1, 1},
        {"CUSAchievementsLoader", [] { return std::make_shared<CUSAchievementsLoader>(); }, 60084, 60109, 60110, -1, 1},
        {"CUSSkillsLoader", [] { return std::make_shared<CUSSkillsLoader>(); }, 60000, 60025, 0, -1, 0},
        {"CESProfilesLoader", [] { return std::make_shared<CESProfilesLoader>(); }, 60030, 60055, 60056, -1, 2},
        {"CESDutiesLoader", [] { return std::make_shared<CESDutiesLoader>(); }, 60057, 60082, 60083, -1, 2},
        {"CESAchievementsLoader", [] { return std::make_shared<CESAchievementsLoader>(); }, 60084, 60109, 60110, -1, 2},
        {"ZQTESProfileLoader", [] { return std::make_shared<ZQTESProfileLoader>(); }, 60030, 60055, 60056, 3, 1},
        {"ZQTESDutiesLoader", [] { return std::make_shared<ZQTESDutiesLoader>(); }, 60057, 60082, 60083, 3, 1},
        {"ZQTESAchievementsLoader", [] { return std::make_shared<ZQTESAchievementsLoader>(); }, 60084, 60109, 60110, 3, 1},
        {"CZQTESSkillsLoader", [] { return std::make_shared<CZQTESSkillsLoader>(); }, 60000, 60025, 0, 3, 0},
    };
    TestSupport::ReportRecorder quiet;
    for (const auto& c : cases) {
        RecordingTextPicker expected;
        GTextPickerLoader::loadTextRange(c.careerFirst, c.careerLast, expected, c.maxItems);
        RecordingTextPicker career;
        c.make()->LoadCareer(career);
        EXPECT_EQ(career.categories, expected.categories) << c.name;
        EXPECT_EQ(career.personalLoads, 0) << c.name;

        RecordingTextPicker personalExpected;
        if (c.personal)
            GTextPickerLoader::loadTextRange(c.personal, c.personal, personalExpected, c.maxItems);
        RecordingTextPicker personal;
        c.make()->LoadPersonal(personal);
        EXPECT_EQ(personal.categories, personalExpected.categories) << c.name;
        EXPECT_EQ(personal.personalLoads, c.personalLoads) << c.name;
        if (c.maxItems > 0) {
            for (const auto& [name, items] : career.categories)
                EXPECT_LE(items.size(), c.maxItems) << c.name << " " << name.toStdString();
        }
    }
}

TEST(TextPickerLoaders, SkillHeadingLoadersOfferTheLegacyHeadingsAndNoPersonalList)
{
    TestSupport::ReportRecorder quiet;
    RecordingTextPicker legacy, spanish, personal;
    CLegacySkillsLoader().LoadCareer(legacy);
    CESSkillsLoader().LoadCareer(spanish);
    EXPECT_EQ(spanish.categories, legacy.categories);
    CLegacySkillsLoader().LoadPersonal(personal);
    CESSkillsLoader().LoadPersonal(personal);
    EXPECT_TRUE(personal.categories.empty());
    EXPECT_EQ(personal.personalLoads, 0);
}

TEST(TextPickerConfigurators, GiveTheProgramsLoadingMessageAndPrompt)
{
    RecordingTextPicker pondril, zqt;
    CPondrilTextPickerConfigurator().Config(pondril);
    CZQTTextPickerConfigurator().Config(zqt);
    for (const auto* picker : {&pondril, &zqt}) {
        EXPECT_EQ(picker->loadingMessage, "Cargando datos, espera un momento...");
        EXPECT_EQ(picker->prompt, "Selecciona un área");
        EXPECT_NE(picker->firstColor, picker->secondColor);
    }
}

TEST(TextPickerLoaders, SiblingProductsOfferThreePhrasesPerListInTheirOwnLook)
{
    CVersionTolvanterLiteES sibling;
    CVersionES spanish;
    RecordingTextPicker siblingLook, spanishLook;
    std::dynamic_pointer_cast<ITextPickerConfigurator>(sibling.TextPickerConfigurator())->Config(siblingLook);
    std::dynamic_pointer_cast<ITextPickerConfigurator>(spanish.TextPickerConfigurator())->Config(spanishLook);
    EXPECT_NE(siblingLook.firstFont, spanishLook.firstFont);
    RecordingTextPicker general;
    std::dynamic_pointer_cast<ITextPickerLoader>(sibling.ProfileSamplesLoader())->LoadPersonal(general);
    EXPECT_EQ(general.itemCount(), 3);
    RecordingTextPicker full;
    std::dynamic_pointer_cast<ITextPickerLoader>(spanish.ProfileSamplesLoader())->LoadPersonal(full);
    EXPECT_GT(full.itemCount(), 3);
    EXPECT_NE(std::dynamic_pointer_cast<CLegacySkillsLoader>(sibling.SkillHeadingsLoader()), nullptr);
}
