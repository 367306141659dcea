// The command table's items run their commands on the document in front.
#include "EditorFixture.h"

#include "../shell/SpanishMainWindow.h"

#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/CPageSetupDisplayer.h"
#include "editor/CPendingEditorCommand.h"
#include "editor/CToolbarAction.h"
#include "editor/CTxTextFormat.h"
#include "editor/GEditorCommandClasses.h"
#include "editor/GEditorCommands.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>

namespace {

// The program's command classes, registered before the window builds its bars
// (another test may have put stand-ins in their place).
struct CommandClasses {
    CommandClasses() { GEditorCommandClasses::install(); }
};

struct EditorWindow : CommandClasses, SpanishMainWindow {
    EditorWindow()
    {
        writeDispatch(QStringLiteral("Ventas"), QStringLiteral("{\\rtf1\\ansi CV de Ana}"),
                      QStringLiteral("{\\rtf1\\ansi Carta de Ana}"));
        model->Dispatches()->setActive(QStringLiteral("Ventas"));
    }
    UEditorPanel* panel() const
    {
        return dynamic_cast<UEditorPanel*>(presenter->PanelsPresenter()->Panels()->Panel(24).get());
    }
    void showTab(int index) { panel()->findChild<QTabWidget*>()->setCurrentIndex(index); }
    // Runs the item as a pick of the menu bar of the given tab would.
    void run(EditorTab* tab, qint32 id)
    {
        const auto entry = tab->presenter()->entry(CEditorPanelToolbarPresenter::MenuBar, id);
        ASSERT_TRUE(entry) << id;
        entry->Command()->exe();
    }
};

// Classes that other parts of the program bring (printing, mail, full screen).
const char* const NotOurs[] = {"CPageSetupDisplayer", "CPrintPreviewer", "CDispatchPrinter", "CDispatchEmailer",
                               "CFullScreenToggler"};

} // namespace

TEST(EditorCommandWiring, EveryEditingCommandOfTheTableIsBuilt)
{
    EditorWindow w;
    EditorTab* tab = w.panel()->resumeEditor();
    for (const EditorCommand& row : GEditorCommands::commandTable()) {
        if (row.command.isEmpty() || row.command == QLatin1String("-") || !row.maps.contains(QLatin1Char('M')))
            continue;
        bool ours = true;
        for (const char* other : NotOurs)
            ours = ours && row.command != QLatin1String(other);
        if (!ours)
            continue;
        const auto entry = tab->presenter()->entry(CEditorPanelToolbarPresenter::MenuBar, row.id);
        ASSERT_TRUE(entry) << row.id;
        EXPECT_FALSE(GEditorCommands::isPending(entry->Command())) << row.id << " " << row.command.toStdString();
    }
}

TEST(EditorCommandWiring, CommandsWorkOnTheTabInFront)
{
    EditorWindow w;
    EditorTab* resume = w.panel()->resumeEditor();
    EditorTab* cover = w.panel()->coverLetterEditor();
    w.showTab(1);
    // The editing commands act on the document in front whichever bar holds
    // them; the formatting commands on their own tab's document.
    w.run(resume, 1206);   // select all
    w.run(resume, 1808);   // upper case
    EXPECT_EQ(resume->TxText()->wholeText().trimmed(), QStringLiteral("CV de Ana"));
    w.run(cover, 1808);
    EXPECT_EQ(cover->TxText()->wholeText().trimmed(), QStringLiteral("CARTA DE ANA"));
    EXPECT_EQ(resume->TxText()->wholeText().trimmed(), QStringLiteral("CV de Ana"));
    w.run(cover, 1201);    // undo
    EXPECT_EQ(cover->TxText()->wholeText().trimmed(), QStringLiteral("Carta de Ana"));

    w.run(cover, 1301);
    EXPECT_EQ(cover->TxText()->viewMode(), 0);
    w.run(cover, 1302);
    EXPECT_EQ(cover->TxText()->viewMode(), 2);
}

TEST(EditorCommandWiring, CopyFormatPaintsOnReleaseAndEscapeDropsIt)
{
    EditorWindow w;
    EditorTab* tab = w.panel()->resumeEditor();
    TxTextControl* text = tab->TxText();
    text->setSelStart(0);
    text->setSelLength(2);
    text->setFontBold(true);          // "CV" bold
    text->setSelStart(6);
    text->setSelLength(3);            // "Ana"
    EXPECT_FALSE(text->fontBold());
    text->setSelStart(0);
    text->setSelLength(2);
    w.run(tab, 1995);
    const auto painter = std::dynamic_pointer_cast<CTxTextFormat>(w.panel()->TxTextFormat());
    ASSERT_TRUE(painter);
    EXPECT_TRUE(painter->isPending());
    EXPECT_EQ(tab->MousePointer(), 99);

    text->setSelStart(6);
    text->setSelLength(3);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(text->viewport(), &release);
    text->setSelStart(6);
    text->setSelLength(3);
    EXPECT_TRUE(text->fontBold());
    EXPECT_FALSE(painter->isPending());
    EXPECT_EQ(tab->MousePointer(), 0);

    // Escape: nothing waits, a later click changes nothing.
    text->setSelStart(0);
    text->setSelLength(2);
    w.run(tab, 1995);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(text, &escape);
    EXPECT_FALSE(painter->isPending());
    text->setSelStart(3);
    text->setSelLength(2);   // "de"
    QApplication::sendEvent(text->viewport(), &release);
    text->setSelStart(3);
    text->setSelLength(2);
    EXPECT_FALSE(text->fontBold());
}

TEST(EditorCommandWiring, OneFullScreenItemAtATimeLeadsInAndOut)
{
    EditorWindow w;
    w.view->show();
    w.presenter->setState(24);
    auto* p = w.panel()->resumeEditor()->presenter();
    using Bar = CEditorPanelToolbarPresenter::Bar;
    // What the user sees when the toolbar refreshes and the View menu opens.
    const auto refresh = [&] {
        p->updateBar(Bar::Toolbar);
        QAction* view = p->control(Bar::MenuBar, 1300);
        ASSERT_TRUE(view && view->menu());
        emit view->menu()->aboutToShow();
    };
    const auto shown = [&](Bar bar) {
        QStringList ids;
        for (qint32 id : {1306, 1307})
            if (QAction* a = p->control(bar, id); a && a->isVisible() && a->isEnabled())
                ids << QString::number(id);
        return ids.join(QLatin1Char(' '));
    };
    const struct Step {
        const char* name;
        Bar pickIn;
        qint32 pick;
        bool fullScreen;
        const char* offered;
    } steps[] = {
        {"in from the toolbar", Bar::Toolbar, 1306, true, "1307"},
        {"out from the View menu", Bar::MenuBar, 1307, false, "1306"},
        {"in from the View menu", Bar::MenuBar, 1306, true, "1307"},
        {"out from the toolbar", Bar::Toolbar, 1307, false, "1306"},
    };
    refresh();
    EXPECT_EQ(shown(Bar::Toolbar), QStringLiteral("1306"));
    EXPECT_EQ(shown(Bar::MenuBar), QStringLiteral("1306"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        QAction* control = p->control(s.pickIn, s.pick);
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->isVisible() && control->isEnabled());
        control->trigger();
        EXPECT_EQ(w.presenter->FullScreenMode(), s.fullScreen);
        refresh();
        EXPECT_EQ(shown(Bar::Toolbar), QString::fromLatin1(s.offered));
        EXPECT_EQ(shown(Bar::MenuBar), QString::fromLatin1(s.offered));
    }
}

TEST(EditorCommandWiring, PageSetUpGoesWithPrintAndPreviewAndReachesBothDocuments)
{
    EditorWindow w;
    auto* p = w.panel()->resumeEditor()->presenter();
    p->updateBar(CEditorPanelToolbarPresenter::MenuBar);
    // One rule for the three: with or without a printer they are usable alike.
    for (qint32 id : {1015, 1009, 1008}) {
        QAction* item = p->control(CEditorPanelToolbarPresenter::MenuBar, id);
        ASSERT_TRUE(item) << id;
        EXPECT_TRUE(item->isEnabled()) << id;
    }
    // The set-up runs whether or not a printer is installed (the jobs then go to a PDF file).
    CPageSetupDisplayer setUp([](CPageSetupDisplayer::Page& page, QWidget*) {
        page.left = page.right = 1134;
        page.top = 851;
        return true;
    });
    setUp.exe();
    for (EditorTab* tab : {w.panel()->resumeEditor(), w.panel()->coverLetterEditor()}) {
        EXPECT_EQ(tab->TxText()->page().left, 1134);
        EXPECT_EQ(tab->TxText()->page().right, 1134);
        EXPECT_EQ(tab->TxText()->page().top, 851);
    }
}

// A picture of the editor after a few commands, for a person to look at;
// written only when BM_SCREENSHOT_DIR names a folder.
TEST(EditorCommandWiring, PictureAfterCommands)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    EditorWindow w;
    w.view->resize(1100, 760);
    w.view->show();
    w.presenter->setState(24);
    EditorTab* tab = w.panel()->resumeEditor();
    TxTextControl* text = tab->TxText();
    text->setSelStart(0);
    text->setSelLength(2);
    text->setForeColor(16711680);
    text->setTextBackgroundColor(65535);
    text->setSelStart(text->wholeText().size());
    text->setSelLength(0);
    text->setSelText(QStringLiteral("\nVentas y atención al cliente"));
    w.run(tab, 1890);
    text->setSelStart(text->wholeText().size());
    text->setSelLength(0);
    text->setSelText(QStringLiteral("\n"));
    text->tableInsert(3, 4, -1);
    text->setTableGridLines(true);
    for (int k = 0; k < 10; ++k)
        QApplication::processEvents();
    EXPECT_TRUE(w.view->grab().save(QDir(folder).filePath(QStringLiteral("editor-after-commands.png"))));
}
