#include "TempRegistry.h"
#include "WhenModalShows.h"

#include "controls/GUnits.h"
#include "core/CStringList.h"
#include "core/registry/RegistryStore.h"
#include "widgets/common/TextPicker.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "wizard/CESAchievementsLoader.h"
#include "wizard/CLegacySkillsLoader.h"
#include "wizard/CMultilinePicker.h"
#include "wizard/CSkillHeadingsPicker.h"
#include "wizard/GWizardPage.h"
#include "wizard/ITextPickerLoader.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {


// Two categories in the career list, one in the personal list; counts the loads.
struct CountingLoader : ITextPickerLoader {
    int career = 0;
    int personal = 0;
    void LoadCareer(ITextPicker& Picker) override
    {
        ++career;
        Picker.addCategory("Ventas");
        Picker.addItem("Aumenté las ventas un ____ %.", "Ventas");
        Picker.addItem("Abrí ____ cuentas nuevas.", "Ventas");
        Picker.addCategory("Logística");
        Picker.addItem("Reduje el inventario un ____ %.", "Logística");
    }
    void LoadPersonal(ITextPicker& Picker) override
    {
        ++personal;
        Picker.addCategory("General");
        Picker.addItem("Trabajo bien en equipo.", "General");
        Picker.addItem("Aprendo rápido.", "General");
        Picker.afterPersonalLoad();
    }
};

TextPicker* careerList(QDialog* d) { return d->findChild<TextPicker*>("CareerSkills"); }
TextPicker* personalList(QDialog* d) { return d->findChild<TextPicker*>("PersonalSkills"); }
QListWidget* phrases(TextPicker* picker) { return picker->findChild<QListWidget*>("lstItems"); }
void click(QDialog* d, const char* button) { d->findChild<QAbstractButton*>(button)->click(); }

struct PickerRun {
    qint32 answer = -1;
    QString skill = "sin cambiar";
};

PickerRun runPicker(const std::shared_ptr<CountingLoader>& loader, bool personal, bool multi,
                    std::function<void(QDialog*)> steps)
{
    TestSupport::whenModalShows(std::move(steps));
    PickerRun run;
    CSkillHeadingsPicker picker;
    run.answer = picker.getSkillHeading(run.skill, loader, "CareerTest", "PersonalTest", personal, 8126, 8128, 6612,
                                        6611, 8126, multi);
    return run;
}

qint32 rememberedList()
{
    CRegistry registry;
    registry.OpenKey(GApp::RegistryRootKey());
    return registry.ReadLong("CareerTestPersonalTest");
}

class SamplePicker : public ::testing::Test {
protected:
    void SetUp() override { RegistryStore::createKey(HKEY_CURRENT_USER, GApp::RegistryRootKey()); }
    TempRegistry registry;
};

} // namespace

TEST_F(SamplePicker, FirstUseShowsAndFillsTheCareerListAndRemembersIt)
{
    auto loader = std::make_shared<CountingLoader>();
    runPicker(loader, true, false, [](QDialog* d) {
        EXPECT_TRUE(careerList(d)->isVisible());
        EXPECT_FALSE(personalList(d)->isVisible());
        EXPECT_EQ(careerList(d)->Categories(), (QStringList{"Ventas", "Logística"}));
        EXPECT_EQ(careerList(d)->CurrentCategory(), "Ventas");
        EXPECT_EQ(d->windowTitle(), "Ejemplos de logros");
    });
    EXPECT_EQ(loader->career, 1);
    EXPECT_EQ(loader->personal, 0);
    EXPECT_EQ(rememberedList(), 1);
}

TEST_F(SamplePicker, EachListIsFilledOnceAndTheLastOneShownOpensNextTime)
{
    auto loader = std::make_shared<CountingLoader>();
    runPicker(loader, true, false, [](QDialog* d) {
        click(d, "optPersonal");
        EXPECT_TRUE(personalList(d)->isVisible());
        EXPECT_EQ(personalList(d)->Categories(), QStringList{"General"});
        click(d, "optCareer");
        click(d, "optPersonal");
    });
    EXPECT_EQ(loader->career, 1);
    EXPECT_EQ(loader->personal, 1);
    EXPECT_EQ(rememberedList(), 2);

    auto next = std::make_shared<CountingLoader>();
    runPicker(next, true, false, [](QDialog* d) {
        EXPECT_TRUE(personalList(d)->isVisible());
        EXPECT_TRUE(d->findChild<QRadioButton*>("optPersonal")->isChecked());
    });
    EXPECT_EQ(next->career, 0);
    EXPECT_EQ(next->personal, 1);
}

TEST_F(SamplePicker, WithoutThePersonalListTheCareerListTakesTheOptionsRoom)
{
    auto loader = std::make_shared<CountingLoader>();
    // A remembered personal list does not count when there is none.
    RegistryStore::setValue(HKEY_CURRENT_USER, GApp::RegistryRootKey(), "CareerTestPersonalTest", RegValue::dword(2));
    runPicker(loader, false, false, [](QDialog* d) {
        EXPECT_FALSE(d->findChild<QWidget*>("GraOptions")->isVisible());
        EXPECT_TRUE(careerList(d)->isVisible());
        EXPECT_EQ(careerList(d)->y(), GUnits::toPixelsY(1300, d));
        EXPECT_EQ(careerList(d)->height(), GUnits::toPixelsY(5970, d));
    });
    EXPECT_EQ(loader->personal, 0);
}

TEST_F(SamplePicker, AnswersOneOnlyForAnAcceptedChoice)
{
    struct Case {
        const char* name;
        std::function<void(QDialog*)> steps;
        qint32 answer;
        const char* skill;
    };
    const Case cases[] = {
        {"OK with nothing selected", [](QDialog* d) { click(d, "cmdAccept"); }, 2, "sin cambiar"},
        {"OK after selecting",
         [](QDialog* d) {
             careerList(d)->selectItem("Ventas", 1);
             click(d, "cmdAccept");
         },
         1, "Abrí ____ cuentas nuevas."},
        {"Cancel after clicking",
         [](QDialog* d) {
             QListWidget* list = phrases(careerList(d));
             list->item(0)->setSelected(true);
             emit list->itemClicked(list->item(0));
             click(d, "cmdCancel");
         },
         2, "sin cambiar"},
        {"Escape in the list after clicking",
         [](QDialog* d) {
             QListWidget* list = phrases(careerList(d));
             list->item(0)->setSelected(true);
             emit list->itemClicked(list->item(0));
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(list, &escape);
         },
         2, "sin cambiar"},
        {"double-click chooses the phrase",
         [](QDialog* d) {
             QListWidget* list = phrases(careerList(d));
             emit list->itemDoubleClicked(list->item(0));
         },
         1, "Aumenté las ventas un ____ %."},
        {"Enter in the list confirms the selection",
         [](QDialog* d) {
             careerList(d)->selectItem("Logística", 0);
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(phrases(careerList(d)), &enter);
         },
         1, "Reduje el inventario un ____ %."},
    };
    for (const auto& c : cases) {
        const PickerRun run = runPicker(std::make_shared<CountingLoader>(), true, false, c.steps);
        EXPECT_EQ(run.answer, c.answer) << c.name;
        EXPECT_EQ(run.skill, QString::fromUtf8(c.skill)) << c.name;
    }
}

TEST_F(SamplePicker, MultipleSelectionJoinsPersonalThenCareer)
{
    const PickerRun run = runPicker(std::make_shared<CountingLoader>(), true, true, [](QDialog* d) {
        careerList(d)->selectItem("Ventas", 1);
        careerList(d)->selectItem("Logística", 0);
        click(d, "optPersonal");
        personalList(d)->selectItem("General", 0);
        click(d, "cmdAccept");
    });
    EXPECT_EQ(run.answer, 1);
    // Alphabetical order is the loader's business; the list keeps the order it was given.
    EXPECT_EQ(run.skill, "Trabajo bien en equipo. Abrí ____ cuentas nuevas.\r\nReduje el inventario un ____ %.");
}

TEST_F(SamplePicker, PhraseListRemembersItsCategory)
{
    auto loader = std::make_shared<CountingLoader>();
    runPicker(loader, false, false, [](QDialog* d) { careerList(d)->showCategory("Logística"); });
    runPicker(loader, false, false,
              [](QDialog* d) { EXPECT_EQ(careerList(d)->CurrentCategory(), "Logística"); });
}

TEST(MultilinePicker, AnswersTheClickedLineWithoutMarkupOnlyOnOK)
{
    struct Case {
        const char* name;
        int clicked;          // -1: none
        const char* button;   // "" closes with a double-click
        const char* answer;
    };
    const Case cases[] = {
        {"OK after a click", 1, "cmdOK", "Calle Mayor, 5"},
        {"Cancel after a click", 1, "cmdCancel", ""},
        {"OK without a click", -1, "cmdOK", ""},
        {"double-click", 0, "", "Avenida de la Paz, 12"},
    };
    for (const auto& c : cases) {
        CStringList lines;
        lines.Add("<b>Avenida</b> de la Paz, 12");
        lines.Add("Calle <i>Mayor</i>, 5");
        TestSupport::whenModalShows([&c](QDialog* d) {
            auto* list = d->findChild<QListWidget*>("MultiListBox");
            if (c.clicked >= 0) {
                if (*c.button)
                    emit list->itemClicked(list->item(c.clicked));
                else
                    emit list->itemDoubleClicked(list->item(c.clicked));
            }
            if (*c.button)
                click(d, c.button);
        });
        CMultilinePicker picker;
        EXPECT_EQ(picker.getText("Direcciones", "Elige una", lines), QString::fromUtf8(c.answer)) << c.name;
    }
}

TEST(MultilinePicker, SelectFromListSplitsTheLinesAndTrimsTheAnswer)
{
    TestSupport::whenModalShows([](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("MultiListBox");
        ASSERT_EQ(list->count(), 2);
        emit list->itemDoubleClicked(list->item(1));
    });
    EXPECT_EQ(GWizardPage::selectFromList("Nombres", "Elige", "Ana García\r\n  <b>Luis</b> Pérez  "), "Luis Pérez");
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to save pictures of the
// sample dialogs over the program's own phrases.
TEST_F(SamplePicker, Screenshot)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    struct Shot {
        const char* file;
        std::shared_ptr<ITextPickerLoader> loader;
        bool personal;
        int caption, explanation, frame;
    };
    const Shot shots[] = {
        {"picker-achievements.png", std::make_shared<CESAchievementsLoader>(), true, 8126, 8128, 8126},
        {"picker-skills.png", std::make_shared<CLegacySkillsLoader>(), false, 8120, 8121, 9173},
    };
    for (const auto& shot : shots) {
        TestSupport::whenModalShows([&](QDialog* d) {
            TextPicker* list = careerList(d);
            list->showCategory(list->Categories().value(4));
            list->selectItem(list->CurrentCategory(), 1);
            for (int i = 0; i < 10; ++i)
                QApplication::processEvents();
            EXPECT_TRUE(d->grab().save(folder + "/" + shot.file));
        });
        QString skill;
        CSkillHeadingsPicker picker;
        picker.getSkillHeading(skill, shot.loader, "CareerShot", "PersonalShot", shot.personal, shot.caption,
                               shot.explanation, 6612, 6611, shot.frame, true);
    }
}

// A long sample is shown whole: wrapped onto as many lines as it needs within the
// list's width, never cut at the edge or at its last line.
TEST(SamplePhrases, ALongSampleIsShownWhole)
{
    TextPicker picker;
    picker.resize(520, 320);
    picker.addCategory(QStringLiteral("Ventas"));
    const QString longSample = QStringLiteral(
        "Profesional de ventas con más de diez años de experiencia en la gestión de cuentas clave, la negociación "
        "de contratos con grandes superficies y la formación de equipos comerciales en varias provincias.");
    picker.addItem(longSample, QStringLiteral("Ventas"));
    picker.addItem(QStringLiteral("Corto."), QStringLiteral("Ventas"));
    picker.showCategory(QStringLiteral("Ventas"));
    picker.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QListWidget* list = phrases(&picker);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    const QRect shown = list->visualItemRect(list->item(0));
    EXPECT_LE(shown.right(), list->viewport()->width()) << list->width() << " " << list->verticalScrollBar()->isVisible() << " " << shown.left();
    const QRect needed = list->fontMetrics().boundingRect(QRect(0, 0, shown.width() - 8, 10000),
                                                          Qt::TextWordWrap, longSample);
    EXPECT_GE(shown.height(), needed.height()) << shown.height() << " < " << needed.height();
    EXPECT_GT(shown.height(), 2 * list->visualItemRect(list->item(1)).height() - 4);
}
