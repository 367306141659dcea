#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "core/CSet.h"
#include "core/GString.h"
#include "editor/CPageSetupDisplayer.h"
#include "editor/CPrintPreviewer.h"
#include "editor/EditorTab.h"
#include "mail/CAttachments.h"
#include "mail/CEmailView.h"
#include "mail/EEmailFormat.h"
#include "printing/CPrintOutput.h"
#include "printing/GPaperSize.h"
#include "wordproc/TxTextControl.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CRibbonAppPresenter.h"
#include "shell/CRibbonAppView.h"
#include "shell/UEditorPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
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
    QStringList texts;
    SaveAnswer() { install(); }
    // Again after a step that answered boxes of its own.
    void install()
    {
        GModalHook::install([this](const GModalHook::Request& r) {
            asked << r.kind;
            texts << r.text;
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

// Quitting with a message being written asks about the message first: "No" keeps
// writing and the program open, with nothing else asked; "Sí" drops it and quits.
TEST(ClosingTheMainWindow, AMessageBeingWrittenIsAskedAboutFirst)
{
    for (const int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        SpanishMainWindow w;
        w.view->show();
        QPointer<CEmailView> mail = new CEmailView;
        CEmailBody body;
        body.ContentType = 1;
        body.AsciiBody = QStringLiteral("Adjunto mi currículo.");
        mail->Display(std::make_shared<CAttachments>(), QStringLiteral("rrhh@example.org"),
                      QStringLiteral("ana@example.com"), QStringLiteral("Candidatura"), body,
                      QStringLiteral("Enviar"), QString());
        type(mail->txView(), QStringLiteral("Quedo a la espera."));
        ASSERT_TRUE(mail->HasTypedChanges());
        QStringList asked;
        GModalHook::install([&](const GModalHook::Request& r) {
            asked << r.kind;
            return r.kind == QStringLiteral("CEmailView.dropTyped") ? answer : 7;
        });
        const bool closed = w.view->close();
        TestSupport::installModalRecorder();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.first(), QStringLiteral("CEmailView.dropTyped"));
        EXPECT_EQ(closed, answer == 6);
        if (answer == 7) {
            EXPECT_EQ(asked.size(), 1) << asked.join(QLatin1Char(' ')).toStdString();
            ASSERT_TRUE(mail);
            EXPECT_TRUE(mail->isVisible());
            EXPECT_TRUE(mail->txView()->toPlainText().contains(QStringLiteral("Quedo a la espera.")));
        }
        delete mail.data();
    }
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

namespace {

// A cover letter as the themes write it: its own page and margins.
const char kCoverOnDisk[] =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16838\\margl1701\\margr1701\\margt1417\\margb1417"
    "\\f0\\fs22 Muy se\\'f1or m\\'edo:\\par Le escribo en relaci\\'f3n con el puesto.\\par Atentamente,\\par}";

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The dispatch's three files, to see that a close without a question wrote nothing.
QList<QByteArray> dispatchFiles()
{
    const QString base = GApp::DispatchPath() + kName + QLatin1Char('/') + kName;
    return {readAll(base + QStringLiteral(".ini")), readAll(base + QStringLiteral("_cv.rtf")),
            readAll(base + QStringLiteral("_cover.rtf"))};
}

struct Walk {
    const char* name;
    // What the user does with the dispatch open in the editor.
    std::function<void(CDispatch&, QTabWidget&, TxTextControl& resume, TxTextControl& cover)> does;
    // The string of the question that closing asks (0: nothing changed, nothing asked).
    int question;
    // What it leaves in the ini at once (the print date, the e-mail log), if anything.
    const char* kept = nullptr;
};

template <class Window>
void checkOnlyRealChangesAsk(const char* window)
{
    const Walk walks[] = {
        {"looks at the letter and the résumé, resizes, sets the caret and zooms",
         [](CDispatch&, QTabWidget& tabs, TxTextControl& resume, TxTextControl& cover) {
             tabs.setCurrentIndex(1);
             TestSupport::settleEvents();
             cover.setFocus();
             cover.moveCursor(QTextCursor::End);
             cover.setZoomFactor(150);
             tabs.window()->resize(1400, 1000);
             TestSupport::settleEvents();
             tabs.setCurrentIndex(0);
             TestSupport::settleEvents();
             resume.moveCursor(QTextCursor::Down);
         },
         0},
        {"types one letter into the cover letter",
         [](CDispatch&, QTabWidget& tabs, TxTextControl&, TxTextControl& cover) {
             tabs.setCurrentIndex(1);
             TestSupport::settleEvents();
             cover.setFocus();
             cover.moveCursor(QTextCursor::End);
             type(&cover, QStringLiteral("x"));
         },
         40402},
        {"types one letter into the résumé",
         [](CDispatch&, QTabWidget&, TxTextControl& resume, TxTextControl&) {
             resume.setFocus();
             resume.moveCursor(QTextCursor::End);
             type(&resume, QStringLiteral("x"));
         },
         40403},
        {"prints both documents and the labels to a PDF file",
         [](CDispatch& d, QTabWidget&, TxTextControl&, TxTextControl&) {
             QTemporaryDir out;
             CSet targets;
             for (const int target : {1, 2, 3})
                 targets.Add(target);
             d.PrintDispatch(targets, CPrintOutput::pdfFile(out.filePath(QStringLiteral("copia.pdf"))));
             TestSupport::settleEvents();
         },
         0, "\nprinted=2"},
        {"looks at the preview",
         [](CDispatch& d, QTabWidget&, TxTextControl&, TxTextControl&) {
             CPrintPreviewer preview([&d] { return &d; }, nullptr);
             preview.exe();
         },
         0},
        {"makes the e-mail of each format",
         [](CDispatch& d, QTabWidget&, TxTextControl&, TxTextControl&) {
             for (int format = emailFormatBodyFormatted; format <= emailFormatBothPdf; ++format) {
                 GModalHook::install([format](const GModalHook::Request& r) {
                     return r.kind == QStringLiteral("CEmailType") ? format : 7;
                 });
                 d.sendByEmail(QStringLiteral("ana@example.test"), QStringLiteral("rrhh@example.test"),
                               QStringLiteral("Candidatura"));
                 TestSupport::settleEvents();
             }
             if (d.EmailView())
                 d.EmailView()->close();
         },
         0},
        {"sends the e-mail",
         [](CDispatch& d, QTabWidget&, TxTextControl&, TxTextControl&) {
             d.m_rEmailView_SentEmail(QStringLiteral("ana@example.test"), QStringLiteral("rrhh@example.test"),
                                      QStringLiteral("Candidatura"), QString(), nullptr, false);
         },
         0, "sent=^rrrhh@example.test^d2"},
        {"chooses the other paper in the page set-up",
         [](CDispatch&, QTabWidget&, TxTextControl&, TxTextControl&) {
             GPaperSize::choose(GPaperSize::Current() == GPaperSize::A4 ? GPaperSize::Letter : GPaperSize::A4);
             TestSupport::settleEvents();
             GPaperSize::forget();
         },
         0},
        {"confirms the page set-up as it was",
         [](CDispatch&, QTabWidget&, TxTextControl& resume, TxTextControl& cover) {
             CPageSetupDisplayer setUp([](CPageSetupDisplayer::Page& page, QWidget*) {
                 page.width -= 6; // the dialog's A4 in whole points
                 return true;
             });
             setUp.exe();
             TestSupport::settleEvents();
             EXPECT_EQ(resume.page().left, cover.page().left);
         },
         0},
        {"widens the margins in the page set-up",
         [](CDispatch&, QTabWidget&, TxTextControl&, TxTextControl&) {
             CPageSetupDisplayer setUp([](CPageSetupDisplayer::Page& page, QWidget*) {
                 page.left += 567;
                 return true;
             });
             setUp.exe();
         },
         40404},
        {"picks another label sheet",
         [](CDispatch& d, QTabWidget&, TxTextControl&, TxTextControl&) { d.setLabelId(d.LabelId() + 1); }, 40401},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(std::string(window) + ": " + walk.name);
        Window w;
        SaveAnswer save;
        CDispatchesModel& dispatches = *w.model->Dispatches();
        dispatches.newTolvanterDispatch(QStringLiteral("{\\rtf1\\ansi Curr\\'edculum de Ana P\\'e9rez\\par}"), kName);
        dispatches.closeIfOpenDispatch();
        EXPECT_TRUE(save.asked.isEmpty()) << "a dispatch just written has nothing to save";
        {
            QFile cover(GApp::DispatchPath() + kName + QLatin1Char('/') + kName + QStringLiteral("_cover.rtf"));
            ASSERT_TRUE(cover.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cover.write(kCoverOnDisk);
        }
        // Opened from the list of résumés, then shown in the editor.
        dispatches.setActive(kName);
        ASSERT_EQ(dispatches.Active()->Name(), kName);
        w.presenter->setState(24);
        auto* editor = dynamic_cast<UEditorPanel*>(w.presenter->PanelsPresenter()->Panels()->Panel(24).get());
        ASSERT_NE(editor, nullptr);
        auto* tabs = editor->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        auto* resume = editor->findChild<EditorTab*>(QStringLiteral("resumeEditorTab"))->TxText();
        auto* cover = editor->findChild<EditorTab*>(QStringLiteral("coverLetterEditorTab"))->TxText();
        w.view->resize(850, 600);
        w.view->show();
        TestSupport::settleEvents();
        const QList<QByteArray> before = dispatchFiles();

        walk.does(*dispatches.Active(), *tabs, *resume, *cover);
        TestSupport::settleEvents();
        save.install();
        const bool changed = walk.question != 0;
        EXPECT_EQ(dispatches.Active()->HasUnsavedChanges(), changed);
        save.asked.clear();
        save.texts.clear();
        save.answer = 7;
        EXPECT_TRUE(w.view->close());
        EXPECT_EQ(save.asked.size(), changed ? 1 : 0);
        if (changed)
            EXPECT_EQ(save.texts, QStringList{GString::rcString(walk.question).replace(QStringLiteral("%1"), kName)});
        else {
            const QList<QByteArray> after = dispatchFiles();
            EXPECT_EQ(after.mid(1), before.mid(1)) << "no document is written when nothing changed";
            if (walk.kept)
                EXPECT_TRUE(after.first().contains(walk.kept)) << after.first().toStdString();
            else
                EXPECT_EQ(after.first(), before.first()) << "nothing is written when nothing changed";
        }
    }
}

} // namespace

// Loading, looking, laying out, zooming or moving the caret is no change: only a
// real edit makes the program ask before closing.
TEST(ClosingTheMainWindow, AsksOnlyAfterARealChange)
{
    checkOnlyRealChangesAsk<SpanishMainWindow>("classic window");
    checkOnlyRealChangesAsk<RibbonWindow>("ribbon window");
}
