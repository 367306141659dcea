#include "OwnDataFolder.h"
#include "TempRegistry.h"
#include "FocusWalk.h"
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "core/CMap.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "mail/CDefaultEmailSender.h"
#include "editions/CVersionES.h"
#include "widgets/commandbars/TaskPanel.h"
#include "widgets/common/PopupNotice.h"
#include "widgets/common/ResumeCombo.h"
#include "services/GApp.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppView.h"
#include "shell/CAppViewStateChanger.h"
#include "shell/CCompanySearchAction.h"
#include "shell/CBookletDisplayer.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CResumeStateChanger.h"
#include "shell/CUrlRunner.h"
#include "model/careerdata/GVersion.h"
#include "shell/IPanel.h"
#include "shell/UPlaceholderPanel.h"
#include "shell/UTaskBarPresenter.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct MainWindow : SpanishMainWindow {
    TaskPanelItem* item(qint32 group, qint32 id) const
    {
        return presenter->TaskPanel()->tasks()->findGroup(group)->findItem(id);
    }
    void setDispatchType(EDispatchType type) const
    {
        model->Dispatches()->Active()->setDispatchType(type);
        emit model->Dispatches()->Opened(model->Dispatches().get());
    }
};

} // namespace

TEST(CommandTable, EachIdRunsItsCommandWithItsArgument)
{
    TempRegistry registry;
    const auto edition = std::make_shared<CVersionES>();
    const auto actions = edition->Actions();
    const auto action = [&](qint32 id) { return GVariant::toObjectRef(actions->Item(id)); };
    struct StateRow {
        qint32 id;
        qint32 state;
    };
    const StateRow states[] = {{8410, 6},  {8415, 17}, {8420, 24}, {8422, 19},    {8424, 21},
                               {8423, 20}, {8425, 22}, {8411, 7},  {8432, 1},  {8433, 8433}, {8414, 27},
                               {8427, 29}};
    for (const StateRow& r : states) {
        const auto changer = std::dynamic_pointer_cast<CAppViewStateChanger>(action(r.id));
        EXPECT_TRUE(changer) << r.id;
        if (!changer)
            continue;
        EXPECT_EQ(changer->ViewState(), r.state) << r.id;
    }
    for (const auto& [id, tab] : {std::pair{8419, 0}, std::pair{8434, 1}}) {
        const auto changer = std::dynamic_pointer_cast<CResumeStateChanger>(action(id));
        EXPECT_TRUE(changer) << id;
        if (!changer)
            continue;
        EXPECT_EQ(changer->Tab(), tab) << id;
    }
    struct UrlRow {
        qint32 id;
        const char* url;
    };
    const UrlRow urls[] = {
        {8429, "https://www.pondril.example/brandelmosquin/encuesta-salarial"},
        {8418, "https://www.pondril.example/brandelmosquin/encuesta-salarial"},
        {8962, "https://www.pondril.example/brandelmosquin/publicar-tu-curriculo"},
        {8963, "https://www.pondril.example/brandelmosquin/pruebas-de-seleccion"},
        {8964, "https://www.pondril.example/brandelmosquin/entrevistas-de-trabajo"},
        {8428, "https://www.pondril.example/brandelmosquin/titulos-en-linea"},
    };
    for (const UrlRow& r : urls) {
        const auto runner = std::dynamic_pointer_cast<CUrlRunner>(action(r.id));
        EXPECT_TRUE(runner) << r.id;
        if (!runner)
            continue;
        EXPECT_EQ(runner->Url(), QString::fromUtf8(r.url)) << r.id;
    }
    // The customer-service mail opens in the user's mail program.
    const auto mailProgram = std::dynamic_pointer_cast<CDefaultEmailSender>(action(8459));
    ASSERT_TRUE(mailProgram);
    EXPECT_EQ(mailProgram->Url(), QStringLiteral("mailto:atencion.cliente@pondril.example"));
    EXPECT_TRUE(std::dynamic_pointer_cast<CBookletDisplayer>(action(8413)));
    // "Buscar empresas" starts the search for a new dispatch's target companies.
    EXPECT_TRUE(std::dynamic_pointer_cast<CCompanySearchAction>(action(8426)));
    EXPECT_TRUE(action(8416));
    EXPECT_EQ(action(8416), action(8950));
    EXPECT_EQ(actions->Count(), 25);
}

TEST(MainWindow, StartsOnTheStartPageWithTheEditionsCaptionAndGroups)
{
    MainWindow w;
    EXPECT_TRUE(w.view->isVisible());
    EXPECT_EQ(w.view->windowTitle(), QStringLiteral("Brandelmosquin"));
    EXPECT_EQ(w.presenter->State(), 6);
    const auto panels = w.presenter->PanelsPresenter()->Panels();
    EXPECT_EQ(panels->States(), QList<qint32>({0, 6, 7, 17, 18, 19, 20, 21, 24, 27, 29}));
    EXPECT_TRUE(panels->Panel(6)->visible());
    EXPECT_FALSE(panels->Panel(24)->visible());
    EXPECT_NE(w.view->Panel(QStringLiteral("PreferencesPanel")), nullptr);

    QStringList groups;
    for (TaskPanelGroup* g : w.presenter->TaskPanel()->tasks()->groups())
        groups << g->caption() + (g->special() ? QStringLiteral("*") : QString());
    EXPECT_EQ(groups, QStringList({"Inicio*", "Mi Carrera", "Mis Currículos", "Más Información"}));

    // The task panel's items run their commands: the help panel and back.
    emit w.presenter->TaskPanel()->tasks()->itemClick(w.item(8400, 8411));
    EXPECT_EQ(w.presenter->State(), 7);
    EXPECT_TRUE(panels->Panel(7)->visible());
    EXPECT_FALSE(panels->Panel(6)->visible());
    emit w.presenter->TaskPanel()->tasks()->itemClick(w.item(8402, 8423)); // the target companies' list
    EXPECT_EQ(w.presenter->State(), 20);
    EXPECT_TRUE(panels->Panel(20)->visible());
    EXPECT_FALSE(panels->Panel(7)->visible());
}

TEST(TaskPanel, ItemRulesFollowTheDispatchTypeAndTheCareerLog)
{
    MainWindow w;
    EXPECT_FALSE(w.item(8401, 8415)->isEnabled());
    EXPECT_FALSE(w.item(8400, 8413)->itemVisible());
    EXPECT_TRUE(w.item(8400, 8459)->itemVisible());
    struct Case {
        EDispatchType type;
        bool editEnabled;
        bool label; // every dispatch with a recipient offers its mailing label
        bool targets;
        bool target;
    };
    const Case cases[] = {
        {dtNone, false, false, false, false},
        {dtDatabase, true, true, true, false},
        {dtAnswerToPost, true, true, false, true},
        {dtDirectSolicitation, true, true, false, true},
        {dtQuick, true, false, false, false},
    };
    for (const Case& c : cases) {
        w.setDispatchType(c.type);
        EXPECT_EQ(w.item(8402, 8420)->isEnabled(), c.editEnabled) << c.type;
        EXPECT_EQ(w.item(8402, 8422)->itemVisible(), c.label) << c.type;
        EXPECT_EQ(w.item(8402, 8423)->itemVisible(), c.targets) << c.type;
        EXPECT_EQ(w.item(8402, 8424)->itemVisible(), c.target) << c.type;
    }
    w.setDispatchType(dtNone);

    // The career log gets data: "Ver mi Bitácora" becomes usable.
    const auto careerLog = w.model->careerLog();
    careerLog->getActive()->DB()->setField(QStringLiteral("Ana Ruiz"), 10, 0);
    careerLog->getActive()->DB()->Commit();
    careerLog->m_rActive_PersonalInfoChanged(careerLog->getActive().get());
    EXPECT_TRUE(w.item(8401, 8415)->isEnabled());
}

TEST(MainWindow, FullScreenLeavesAndRestoresTheEarlierPlacement)
{
    MainWindow w;
    w.view->showNormal();
    w.view->setGeometry(60, 50, 700, 500);
    const QRect before = w.view->geometry();
    w.presenter->setFullScreenMode(true);
    EXPECT_TRUE(w.presenter->FullScreenMode());
    EXPECT_FALSE(w.view->controlPanelContainer()->isVisible());
    EXPECT_EQ(w.view->panelsContainer()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_TRUE(w.view->popup()->isVisible());
    EXPECT_EQ(w.view->popup()->itemTexts().value(0), QStringLiteral("Truco"));
    w.presenter->setFullScreenMode(false);
    EXPECT_FALSE(w.presenter->FullScreenMode());
    EXPECT_TRUE(w.view->controlPanelContainer()->isVisible());
    EXPECT_EQ(w.view->geometry(), before);
    EXPECT_EQ(w.view->panelsContainer()->x(), w.view->controlPanelContainer()->width() + 1);
}

TEST(MainWindow, StatusTextIsClearedAtTheNextTickWhileShown)
{
    MainWindow w;
    EXPECT_TRUE(w.view->cleanupMessages()->isActive());
    EXPECT_EQ(w.view->cleanupMessages()->interval(), 3000);
    w.presenter->setStatusBarMessage(QStringLiteral("Guardado"));
    EXPECT_EQ(w.view->statusMessage(), QStringLiteral("Guardado"));
    w.view->hide();
    w.view->cleanupMessages_Timer();
    EXPECT_EQ(w.view->statusMessage(), QStringLiteral("Guardado"));
    w.view->show();
    w.view->cleanupMessages_Timer();
    EXPECT_EQ(w.view->statusMessage(), QString());
}

TEST(MainWindow, ClosingSavesThePlacementAndTheSettings)
{
    MainWindow w;
    w.view->showNormal();
    w.view->setGeometry(40, 30, 640, 480);
    w.view->close();
    EXPECT_FALSE(w.view->isVisible());
    EXPECT_GT(GApp::regGetValue(QStringLiteral("mainWidth"), -1).toInt(), 0);
    EXPECT_EQ(GApp::regGetValue(QStringLiteral("mainWindowState"), -1).toInt(), 0);
}

// Every dispatch folder is listed, one whose ini cannot be read too (marked,
// with why on its tip); what is no dispatch's folder is not.
TEST(ResumeCombo, ListsEveryDispatchFolderAndMarksOneThatCannotBeRead)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const auto dispatch = [&](const QString& name, bool withIni) {
        root.mkpath(name);
        if (withIni) {
            QFile ini(root.filePath(name + QLatin1Char('/') + QFileInfo(name).fileName() + QStringLiteral(".ini")));
            ini.open(QIODevice::WriteOnly);
            ini.write("[main]\ntype=1\n");
        }
    };
    dispatch(QStringLiteral("Ventas"), true);
    dispatch(QStringLiteral("Oferta de Málaga"), true);
    dispatch(QStringLiteral("Sin ini"), false);
    dispatch(QStringLiteral(".oculta"), true);
    dispatch(QStringLiteral("acaba en punto."), true);
    QFile file(root.filePath(QStringLiteral("suelto.ini")));
    file.open(QIODevice::WriteOnly);
    QFile::link(root.filePath(QStringLiteral("Ventas")), root.filePath(QStringLiteral("Enlace")));

    ResumeCombo combo;
    combo.setPromptText(QStringLiteral("Selecciona un currículo..."));
    combo.setFolder(dir.path());
    EXPECT_EQ(combo.names(), QStringList({"Oferta de Málaga", "Sin ini", "Ventas"}));
    for (int i = 1; i < combo.count(); ++i)
        EXPECT_EQ(combo.itemData(i, Qt::ToolTipRole).toString().isEmpty(), combo.itemText(i) != QStringLiteral("Sin ini"))
            << combo.itemText(i).toStdString();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Selecciona un currículo..."));
    QString picked;
    QObject::connect(&combo, &ResumeCombo::itemPicked, [&](const QString& n) { picked = n; });
    emit combo.activated(3);
    EXPECT_EQ(picked, QStringLiteral("Ventas"));
    EXPECT_EQ(combo.currentIndex(), 0);

    // An open dispatch is named in the box, not the prompt; closing it brings the prompt back.
    combo.setCurrentName(QStringLiteral("Oferta de Málaga"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Oferta de Málaga"));
    emit combo.activated(2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Oferta de Málaga"));
    combo.setCurrentName(QString());
    EXPECT_EQ(combo.currentText(), QStringLiteral("Selecciona un currículo..."));
}

// On the closed box the arrows only show another name; Return opens the one shown, as
// choosing it does, and leaving without opening shows the open one again.
TEST(ResumeCombo, ReturnOnTheClosedBoxOpensTheShownResume)
{
    QTemporaryDir dir;
    for (const char* name : {"Uno", "Dos", "Tres"}) {
        QDir(dir.path()).mkpath(QString::fromLatin1(name));
        QFile ini(dir.filePath(QString::fromLatin1(name) + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".ini")));
        ini.open(QIODevice::WriteOnly);
    }
    QWidget window;
    auto* combo = new ResumeCombo(&window);
    auto* next = new QLineEdit(&window);
    next->move(0, 40);
    combo->setPromptText(QStringLiteral("Selecciona un currículo..."));
    combo->setFolder(dir.path());
    combo->setCurrentName(QStringLiteral("Dos"));
    QStringList picked;
    QObject::connect(combo, &ResumeCombo::itemPicked, [&](const QString& n) { picked << n; });
    FocusWalk::activate(&window);
    combo->setFocus();
    const auto press = [&](int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(combo, &down);
        QApplication::processEvents();
    };
    press(Qt::Key_Return);
    EXPECT_EQ(picked, QStringList{QStringLiteral("Dos")}) << "the open one: back to its editor";
    // Listed in order: Dos, Tres, Uno.
    press(Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Dos")) << "the prompt is never shown by the arrows";
    press(Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tres"));
    press(Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Uno"));
    EXPECT_EQ(picked.size(), 1) << "the arrows open nothing";
    press(Qt::Key_Return);
    EXPECT_EQ(picked.last(), QStringLiteral("Uno"));

    press(Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Tres"));
    next->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Dos"));
    EXPECT_EQ(picked.size(), 2);
}

TEST(TaskPanel, TheListOfResumesNamesTheOneThatIsOpen)
{
    MainWindow w;
    ResumeCombo* combo = w.presenter->TaskPanel()->resumeCombo();
    ASSERT_NE(combo, nullptr);
    w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum}"), QStringLiteral("Ventas"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Ventas"));
}

TEST(TaskPanel, PickingAResumeOpensTheEditorEvenWhenItShowsAlready)
{
    MainWindow w;
    ResumeCombo* combo = w.presenter->TaskPanel()->resumeCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->folder(), GApp::DispatchPath());
    w.model->Dispatches()->newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum}"), QStringLiteral("Ventas"));
    w.presenter->setState(6);
    emit combo->itemPicked(QStringLiteral("Ventas"));
    EXPECT_EQ(w.presenter->State(), 24);
    EXPECT_TRUE(w.presenter->PanelsPresenter()->Panels()->Panel(24)->visible());
    emit combo->itemPicked(QStringLiteral("Ventas"));
    EXPECT_EQ(w.presenter->State(), 24);
}

TEST(TaskPanel, ACaptionsHeightForAWidthFollowsItsTextAndFont)
{
    TaskPanel panel;
    TaskPanelItem* item = panel.addGroup(1, QStringLiteral("Grupo"))->addLinkItem(2, QStringLiteral("Corto"));
    QLabel* caption = nullptr;
    for (QLabel* label : item->findChildren<QLabel*>())
        if (label->wordWrap())
            caption = label;
    ASSERT_NE(caption, nullptr);
    constexpr int width = 120;
    const int oneLine = caption->heightForWidth(width);
    ASSERT_GT(oneLine, 0);
    EXPECT_EQ(caption->heightForWidth(width), oneLine);

    item->setCaption(QStringLiteral("Un enlace con un texto bastante largo que ocupa varias líneas"));
    const int wrapped = caption->heightForWidth(width);
    EXPECT_GT(wrapped, oneLine);
    EXPECT_LT(caption->heightForWidth(width * 4), wrapped);
    EXPECT_EQ(caption->heightForWidth(width), wrapped);

    QFont larger = caption->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    caption->setFont(larger);
    EXPECT_GT(caption->heightForWidth(width), wrapped);

    caption->setFont(QFont());
    item->setCaption(QStringLiteral("Corto"));
    EXPECT_EQ(caption->heightForWidth(width), oneLine);
}

TEST(TaskPanel, AScrollBarNoLongerNeededGoesWithTheResizeThatMadeItSo)
{
    TaskPanel panel;
    TaskPanelGroup* group = panel.addGroup(1, QStringLiteral("Grupo"));
    for (int id = 2; id < 8; ++id)
        group->addLinkItem(id, QStringLiteral("Enlace %1").arg(id));
    panel.resize(200, 60);
    panel.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel.verticalScrollBar()->isVisible());

    // The whole column fits: the bar goes before anything is painted again.
    panel.resize(200, 900);
    EXPECT_FALSE(panel.verticalScrollBar()->isVisible());
    EXPECT_EQ(panel.viewport()->width(), 200);
    panel.resize(200, 60);
    EXPECT_TRUE(panel.verticalScrollBar()->isVisible());
}
