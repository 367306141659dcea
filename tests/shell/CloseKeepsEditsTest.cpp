#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "editor/EditorTab.h"
#include "wordproc/TxTextControl.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/UEditorPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using RibbonWindow = EditionMainWindow<CVersionTolvanterLiteES, CRibbonAppPresenter, CRibbonAppView>;

const QString kName = QStringLiteral("Oferta Madrid");
const QString kResumeTyped = QStringLiteral("Nuevo logro en ventas");
const QString kCoverTyped = QStringLiteral("Quedo a su disposicion");

// Answers the save question as the test says; every other box with "No".
struct SaveAnswer {
    int answer = 7;
    QStringList asked;
    SaveAnswer()
    {
        GModalHook::install([this](const GModalHook::Request& r) {
            asked << r.kind;
            return r.kind == QStringLiteral("UResumesPanel.saveBeforeClose") ? answer : 7;
        });
    }
    ~SaveAnswer() { TestSupport::installModalRecorder(); }
};

// Types the text key by key into the control, as the keyboard does.
void type(QWidget* control, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &release);
    }
}

QString plainText(const QString& rtf)
{
    TxTextControl control;
    control.load(rtf, ETextFormat::Rtf, false);
    return control.wholeText();
}

// The two documents as a fresh model reads them from the dispatch's folder.
std::pair<QString, QString> documentsOnDisk()
{
    CDispatchesModel reopened;
    reopened.Create(0, nullptr, nullptr, nullptr);
    reopened.setActive(kName);
    CDispatch* d = reopened.Active();
    if (!d || d->Name() != kName)
        return {};
    return {plainText(d->Resume()), plainText(d->CoverAsRtf())};
}

struct Outcome {
    bool closed = false;
    QStringList asked;
    QString resumeInEditor;
    std::pair<QString, QString> onDisk;
};

// Opens a dispatch in the editor, types into both documents (the focus left in the
// résumé), closes the main window answering the save question, and reads the
// documents back from disk. A window that stays open is asked again with "Sí".
template <class Window>
Outcome typeAndClose(const std::vector<int>& answers)
{
    Window w;
    Outcome out;
    w.model->Dispatches()->newTolvanterDispatch(
        QStringLiteral("{\\rtf1\\ansi Curr\\'edculum de Ana P\\'e9rez\\par}"), kName);
    w.presenter->setState(24);
    auto* editor = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return out;
    auto* resume = editor->findChild<EditorTab*>(QStringLiteral("resumeEditorTab"))->TxText();
    auto* cover = editor->findChild<EditorTab*>(QStringLiteral("coverLetterEditorTab"))->TxText();
    w.view->show();
    cover->moveCursor(QTextCursor::End);
    type(cover, kCoverTyped);
    resume->setFocus();
    resume->moveCursor(QTextCursor::End);
    type(resume, kResumeTyped);

    SaveAnswer save;
    for (const int answer : answers) {
        save.answer = answer;
        out.closed = w.view->close();
        if (out.closed)
            break;
        out.resumeInEditor = resume->wholeText();
    }
    out.asked = save.asked;
    out.onDisk = documentsOnDisk();
    return out;
}

template <class Window>
void checkClosing(const char* window)
{
    struct Case {
        const char* name;
        std::vector<int> answers; // in turn, while the window stays open
        bool saved;
    };
    const Case cases[] = {
        {"Sí", {6}, true},
        {"No", {7}, false},
        {"Cancelar, then Sí", {2, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(window) + ": " + c.name);
        const Outcome out = typeAndClose<Window>(c.answers);
        EXPECT_TRUE(out.closed);
        EXPECT_EQ(out.asked.size(), qsizetype(c.answers.size()));
        EXPECT_EQ(out.onDisk.first.contains(kResumeTyped), c.saved) << out.onDisk.first.toStdString();
        EXPECT_EQ(out.onDisk.second.contains(kCoverTyped), c.saved) << out.onDisk.second.toStdString();
        EXPECT_TRUE(out.onDisk.first.contains(QStringLiteral("Currículum de Ana Pérez")));
        if (c.answers.size() > 1) // "Cancelar" went back to the editor with the text still there
            EXPECT_TRUE(out.resumeInEditor.contains(kResumeTyped));
    }
}

} // namespace

TEST(ClosingTheMainWindow, KeepsWhatWasTypedWhenTheAnswerIsYesAndStaysOpenOnCancel)
{
    checkClosing<SpanishMainWindow>("classic window");
    checkClosing<RibbonWindow>("ribbon window");
}

// Run with BM_SCREENSHOT_DIR set (under xvfb-run) to walk the road with the real
// question box: type, close, "Sí", open the dispatch again in a new window.
TEST(ClosingTheMainWindow, Screenshots)
{
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "BM_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    auto shot = [&](QWidget* widget, const char* name) {
        EXPECT_TRUE(widget->grab().save(QDir(folder).filePath(QString::fromLatin1(name)))) << name;
    };
    QTemporaryDir keep;
    {
        SpanishMainWindow w;
        w.model->Dispatches()->newTolvanterDispatch(
            QStringLiteral("{\\rtf1\\ansi Curr\\'edculum de Ana P\\'e9rez\\par}"), kName);
        w.presenter->setState(24);
        auto* editor = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
        ASSERT_NE(editor, nullptr);
        auto* resume = editor->findChild<EditorTab*>(QStringLiteral("resumeEditorTab"))->TxText();
        w.view->resize(1100, 760);
        w.view->show();
        TestSupport::settleEvents();
        resume->setFocus();
        resume->moveCursor(QTextCursor::End);
        type(resume, kResumeTyped);
        TestSupport::settleEvents();
        shot(w.view, "close-1-typed.png");

        // The real box: its picture taken, then "Sí" pressed as a person would.
        GModalHook::install({});
        QStringList buttons;
        QTimer::singleShot(500, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shot(box, "close-2-question.png");
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QStringLiteral("Sí"))
                    b->click();
        });
        EXPECT_TRUE(w.view->close());
        TestSupport::installModalRecorder();
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("No"), QStringLiteral("Sí")}));
        EXPECT_TRUE(QDir().rename(GApp::DispatchPath() + kName, keep.filePath(kName)));
    }
    // The program started again over the same dispatch.
    SpanishMainWindow again;
    QDir().mkpath(GApp::DispatchPath());
    ASSERT_TRUE(QDir().rename(keep.filePath(kName), GApp::DispatchPath() + kName));
    again.model->Dispatches()->setActive(kName);
    again.presenter->setState(24);
    auto* editor = dynamic_cast<UEditorPanel*>(again.presenter->PanelsPresenter()->Panels()->Panel(24).get());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->findChild<EditorTab*>(QStringLiteral("resumeEditorTab"))->TxText()->wholeText().contains(kResumeTyped));
    again.view->resize(1100, 760);
    again.view->show();
    TestSupport::settleEvents();
    shot(again.view, "close-3-reopened.png");
    TestSupport::setModalAnswer(7);
    again.view->close();
    TestSupport::setModalAnswer(0);
}
