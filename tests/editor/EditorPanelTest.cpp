/*
 * Drives the editor panel, mostly inside a complete Spanish main window, and checks its captions,
 * tabs, active text, full-screen tip, key focus and typing font. A test writes a dispatch folder
 * with writeDispatch and then makes it active in the dispatches model, and the panel follows the
 * model by loading both documents. Closing the dispatch empties them again. Setting the presenter
 * to state 24 brings the editor to the front, and state 6 leaves it, so going back and forth
 * repeats the attach steps.
 */
#include "EditorFixture.h"

#include "../shell/SpanishMainWindow.h"

#include "widgets/common/PopupNotice.h"
#include "services/CRegistry.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/UEditorPanel.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>

namespace {

// Opens the settings afresh on each call, so it answers the count actually stored, not one
// remembered by the window or by the test's own registry object.
qint32 annoyances()
{
    CRegistry r;
    r.setRootKey(HKEY_CURRENT_USER);
    r.OpenKey(GApp::RegistryRootKey());
    return r.ReadLong(QStringLiteral("FullScreenAnnoyances"));
}

struct EditorPanelTestEditorWindow : SpanishMainWindow {
    UEditorPanel* panel() const
    {
        // 24 is also the state number that shows the editor. The cast gives null if another kind
        // of panel sits there. The pointer is borrowed from the window and is valid only while
        // that window lives.
        return dynamic_cast<UEditorPanel*>(presenter->PanelsPresenter()->Panels()->Panel(24).get());
    }
    CDispatchesModel* dispatches() const { return model->Dispatches().get(); }
};

} // namespace

TEST(EditorPanel, ShowsTheOpenDispatchInItsCaptionAndTabs)
{
    EditorPanelTestEditorWindow w;
    UEditorPanel* panel = w.panel();
    ASSERT_TRUE(panel);
    // The leading mark is there before any dispatch has been opened. Once one has been opened and
    // closed, the caption comes back without it, as checked further down.
    EXPECT_EQ(panel->caption(), QStringLiteral("» Editar CV o Carta"));
    // The five blanks at the end belong to the caption and stay last when a name is added.
    EXPECT_EQ(panel->TabCaption(0), QStringLiteral("Currículo     "));
    EXPECT_EQ(panel->TabCaption(1), QStringLiteral("Carta de Presentación     "));
    // Cast to the interface so that both sides point to the same base part of the object. The
    // casts to IObject below serve the same purpose.
    EXPECT_EQ(GEditorHost::EditorPanel(), static_cast<IEditorPanel*>(panel));
    EXPECT_EQ(std::dynamic_pointer_cast<IAppPresenter>(w.presenter)->ResumePresenter().get(),
              static_cast<IObject*>(panel->resumeEditor()));
    EXPECT_EQ(w.presenter->CoverLetterPresenter().get(), static_cast<IObject*>(panel->coverLetterEditor()));

    // The folder has to be on disk before setActive, which opens it by name.
    writeDispatch(QStringLiteral("Ventas Madrid"), QStringLiteral("{\\rtf1 CV de Ana}"),
                  QStringLiteral("{\\rtf1 Carta de Ana}"));
    w.dispatches()->setActive(QStringLiteral("Ventas Madrid"));
    EXPECT_EQ(panel->caption(), QStringLiteral("Editar CV o Carta (Ventas Madrid)"));
    EXPECT_EQ(panel->resumeEditor()->TxText()->wholeText().trimmed(), QStringLiteral("CV de Ana"));
    EXPECT_EQ(panel->coverLetterEditor()->TxText()->wholeText().trimmed(), QStringLiteral("Carta de Ana"));

    w.dispatches()->closeIfOpenDispatch();
    EXPECT_EQ(panel->caption(), QStringLiteral("Editar CV o Carta"));
    EXPECT_EQ(panel->resumeEditor()->TxText()->wholeText(), QString());

    panel->setTabCaption(0, QStringLiteral("Ventas"));
    EXPECT_EQ(panel->TabCaption(0), QStringLiteral("Currículo: Ventas     "));
    // There is no tab 7. The caption lands on the cover letter, so only index 0 is seen to mean
    // the résumé here.
    panel->setTabCaption(7, QStringLiteral("Acme"));
    EXPECT_EQ(panel->TabCaption(1), QStringLiteral("Carta de Presentación: Acme     "));
}

TEST(EditorPanel, AttachSelectsTheResumeAndTheFrontTabAnswers)
{
    EditorPanelTestEditorWindow w;
    UEditorPanel* panel = w.panel();
    w.presenter->setState(24);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isEditor());
    EXPECT_EQ(panel->Editor(), panel->resumeEditor());
    EXPECT_EQ(panel->TxText(), panel->resumeEditor()->TxText());
    panel->tabControl()->setCurrentIndex(1);
    EXPECT_EQ(panel->Editor(), panel->coverLetterEditor());
    EXPECT_EQ(panel->TxText(), panel->coverLetterEditor()->TxText());
    EXPECT_EQ(panel->ActiveTxText(), panel->coverLetterEditor()->TxText());
    // Leaves with the cover letter in front, so the return shows that attaching selects the résumé
    // again and does not keep the last tab.
    w.presenter->setState(6);
    EXPECT_FALSE(panel->isVisible());
    w.presenter->setState(24);
    EXPECT_EQ(panel->Editor(), panel->resumeEditor());
}

// The tip shows the first time the editor opens in a run, in the first three
// runs only (the count is kept in the settings).
TEST(EditorPanel, TheFullScreenTipShowsOnceARunInTheFirstThreeRuns)
{
    // The stored count runs from 0 to 4, and each round builds a new window to stand for a new
    // run. With 2 stored, the first attach shows the tip and stores 3. With 3 stored, nothing
    // shows and the count stays 3.
    for (qint32 before = 0; before < 5; ++before) {
        SCOPED_TRACE(before);
        EditorPanelTestEditorWindow w;
        CRegistry r;
        r.setRootKey(HKEY_CURRENT_USER);
        r.OpenKey(GApp::RegistryRootKey());
        // Written after the window is built and before its first attach, so the count must be read
        // when the editor opens.
        r.WriteLong(QStringLiteral("FullScreenAnnoyances"), before);
        for (int attach = 0; attach < 3; ++attach) {
            // Hidden before each attach, so a visible popup can only come from the attach that
            // follows.
            w.view->popup()->hide();
            w.presenter->setState(24);
            const bool expected = attach == 0 && before < 3;
            EXPECT_EQ(w.view->popup()->isVisible(), expected) << "attach " << attach + 1;
            if (expected)
                EXPECT_TRUE(w.view->popup()->itemTexts().join(QLatin1Char(' ')).contains(
                    QStringLiteral("Pantalla Completa")));
            EXPECT_EQ(annoyances(), before < 3 ? before + 1 : before) << "attach " << attach + 1;
            // Without leaving the editor, the next setState(24) would not be a fresh attach.
            w.presenter->setState(6);
        }
    }
}

TEST(EditorPanel, AHiddenCoverLetterTabStillFollowsTheDispatch)
{
    TempRegistry registry;
    OwnDataFolder data;
    auto edition = std::make_shared<SwitchedVersion>();
    edition->coverLetterTab = false;
    // The edition is put in place before the panel is created, which asks it whether to show the
    // tab. The inner block destroys the panel and the model before the edition is taken away at
    // the end.
    GVersionTesting::setCurrent(edition);
    {
        auto dispatches = std::make_shared<CDispatchesModel>();
        dispatches->Create(0, nullptr, nullptr, nullptr);
        UEditorPanel panel;
        panel.Create(dispatches, QStringLiteral("Editar CV o Carta"));
        EXPECT_FALSE(panel.ShowCoverLetterTab());
        writeDispatch(QStringLiteral("Uno"), QStringLiteral("{\\rtf1 CV}"), QStringLiteral("{\\rtf1 Carta}"));
        dispatches->setActive(QStringLiteral("Uno"));
        // The text is loaded and later emptied although its tab is not shown.
        EXPECT_EQ(panel.coverLetterEditor()->TxText()->wholeText().trimmed(), QStringLiteral("Carta"));
        dispatches->closeIfOpenDispatch();
        EXPECT_EQ(panel.coverLetterEditor()->TxText()->wholeText(), QString());
    }
    GVersionTesting::setCurrent(nullptr);
}

// Ctrl+Tab hides the text that has the keys: the other tab's text takes them,
// never its font box, whose next letters would rename the font.
TEST(EditorPanel, CtrlTabGivesTheOtherTabsTextTheKeys)
{
    EditorPanelTestEditorWindow w;
    UEditorPanel* panel = w.panel();
    writeDispatch(QStringLiteral("Ventas Madrid"), QStringLiteral("{\\rtf1 CV de Ana}"),
                  QStringLiteral("{\\rtf1 Carta de Ana}"));
    w.dispatches()->setActive(QStringLiteral("Ventas Madrid"));
    w.view->show();
    w.presenter->setState(24);
    ASSERT_TRUE(panel->isVisible());
    // Widgets get keyboard focus only in an active window, so the window is made active before the
    // text is given focus.
    QApplication::setActiveWindow(w.view->window());
    panel->resumeEditor()->TxText()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(panel->resumeEditor()->TxText()->hasFocus());
    // Starting from the résumé, the first press must reach the cover letter and the second must
    // come back round to the résumé.
    for (TxTextControl* expected : {panel->coverLetterEditor()->TxText(), panel->resumeEditor()->TxText()}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        // Sent to whichever widget has the focus, as a real key would be, so the second press
        // starts from where the first one left it.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
    w.dispatches()->closeIfOpenDispatch();
}

// A paragraph made by Return at the end of a résumé types in the résumé's font,
// and the editor's font box says so, not the toolkit's "Sans Serif 9".
TEST(EditorPanel, ANewParagraphAtTheEndTypesInTheResumesFont)
{
    EditorPanelTestEditorWindow w;
    UEditorPanel* panel = w.panel();
    // As the themes end a résumé: a last table, then an empty paragraph in the text's font.
    writeDispatch(QStringLiteral("Ventas Madrid"),
                  QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Liberation Serif;}}"
                                 "{\\stylesheet{\\s15 Normal;}}"
                                 "\\trowd\\cellx8504\\pard\\plain\\intbl\\f1\\fs20 Ana Ruiz\\cell\\row"
                                 "\\pard\\plain\\s15\\ql\\f1\\fs20 \\par}"),
                  QStringLiteral("{\\rtf1 Carta de Ana}"));
    w.dispatches()->setActive(QStringLiteral("Ventas Madrid"));
    w.view->show();
    w.presenter->setState(24);
    QApplication::setActiveWindow(w.view->window());
    TxTextControl* text = panel->resumeEditor()->TxText();
    text->setFocus();
    QApplication::processEvents();
    auto* font = panel->resumeEditor()->findChild<QComboBox*>(QStringLiteral("font"));
    auto* size = panel->resumeEditor()->findChild<QComboBox*>(QStringLiteral("size"));
    ASSERT_TRUE(font && size);
    // Sends press and release straight to the text, then runs the event loop so that the font and
    // size boxes catch up before they are read.
    auto key = [&](Qt::Key k, const QString& t = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, m, t);
        QApplication::sendEvent(text, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, t);
        QApplication::sendEvent(text, &release);
        QApplication::processEvents();
    };
    // Ctrl+End goes to the empty paragraph after the table, the place where the first Return
    // splits.
    key(Qt::Key_End, {}, Qt::ControlModifier);
    for (const char* step : {"Return", "a line typed", "Return again"}) {
        SCOPED_TRACE(step);
        if (QByteArray(step).startsWith("Return"))
            key(Qt::Key_Return, QStringLiteral("\r"));
        else
            for (const QChar ch : QStringLiteral("Hola"))
                key(Qt::Key_unknown, QString(ch));
        // \f1 is Liberation Serif and \fs20 counts half points, giving 10. The document's default
        // font is Arial, so falling back to it would show here.
        EXPECT_EQ(font->currentText(), QStringLiteral("Liberation Serif"));
        EXPECT_EQ(size->currentText(), QStringLiteral("10"));
    }
    // The caret now stands in the empty paragraph made by the last Return. The steps go back to
    // the end of "Hola" and select its last letter, to check the typed text itself and not just
    // the boxes.
    QTextCursor typed = text->textCursor();
    typed.movePosition(QTextCursor::PreviousBlock);
    typed.movePosition(QTextCursor::EndOfBlock);
    typed.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    EXPECT_EQ(typed.selectedText(), QStringLiteral("a"));
    EXPECT_EQ(typed.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(typed.charFormat().fontPointSize(), 10);
    w.dispatches()->closeIfOpenDispatch();
}
