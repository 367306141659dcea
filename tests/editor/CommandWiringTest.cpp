// The command table's items run their commands on the document in front.
#include "EditorFixture.h"

#include "../shell/SpanishMainWindow.h"

#include "editor/CEditorPanelToolbarPresenter.h"
#include "editor/CPendingEditorCommand.h"
#include "editor/CToolbarAction.h"
#include "editor/CTxTextFormat.h"
#include "editor/GEditorCommandClasses.h"
#include "editor/GEditorCommands.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include <QDir>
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
