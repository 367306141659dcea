// The create-résumés page's three links: the first-use questions, then the
// new-dispatch wizard of the link's kind.
#include "SpanishMainWindow.h"
#include "TestSupport.h"

#include "model/careerdata/GVersion.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "NullNewDispatchRun.h"
#include "dispatch/INewDispatchController.h"
#include "editions/GEditions.h"
#include "printing/CPaperSizeConfView.h"
#include "services/GApp.h"
#include "shell/CGreetingsConfView.h"
#include "shell/CResumeMakerBehavior.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <QScreen>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A wizard run that only records its type.
class RecordingRun : public NullNewDispatchRun {
public:
    // The list is held by reference and belongs to the test, so it must outlive the run. The run
    // itself can go as soon as the wizard is done with it, and the recorded type is still there to
    // read.
    explicit RecordingRun(QList<int>& types) : m_types(types) {}
    void Create(const std::shared_ptr<CPersonalInfoComposite>&, EDispatchType eType, const std::shared_ptr<ICompanies>&,
                int) override
    {
        // Stored as a plain number so that the case table can list the expected type as an int.
        m_types << int(eType);
    }

private:
    QList<int>& m_types;
};

} // namespace

TEST(ResumeMakerBehavior, AsksOnFirstUseThenStartsTheLinksKindOfDispatch)
{
    // One row gives the stored state, the two answers and what must follow. The answers matter
    // only when their question is asked, which is why a row can hold false for a question that
    // never comes up.
    struct Case {
        const char* what;
        const char* href;
        int created, paper;          // stored first-use values (0: not answered)
        bool addressing, paperSize;  // the user's answers
        QStringList asked;
        int type;                    // -1: nothing started
        int createdAfter, paperAfter;
    };
    // Take "paper still to answer": CreatedResumes is stored as 1, so only the paper question
    // comes; it is accepted, PaperSizeOptions becomes 1 and a run of type 3 starts. In "paper
    // changed" the first answer is kept (1) though the second stops the wizard (-1).
    const Case cases[] = {
        {"first use, both accepted", "code:want-ad", 0, 0, true, true, {"addressing", "paper"}, 1, 1, 1},
        {"salutation cancelled", "code:want-ad", 0, 0, false, true, {"addressing"}, -1, 0, 0},
        {"paper changed", "code:generic-resume", 0, 0, true, false, {"addressing", "paper"}, -1, 1, 0},
        {"paper still to answer", "code:generic-resume", 1, 0, true, true, {"paper"}, 3, 1, 1},
        {"both answered before", "code:direct-solicitation", 1, 1, false, false, {}, 2, 1, 1},
        {"another word", "code:other", 1, 1, true, true, {}, -1, 1, 1},
    };
    for (const Case& c : cases) {
        // Made anew in each pass, so that the answers stored by one case are not found by the
        // next.
        TempRegistry registry;
        OwnDataFolder data;
        GApp::createKey();
        // A zero is not written at all: the unanswered cases start from an absent value, as on a
        // first use.
        if (c.created)
            GApp::regSetValue(QStringLiteral("CreatedResumes"), QString(), c.created);
        if (c.paper)
            GApp::regSetValue(QStringLiteral("PaperSizeOptions"), QString(), c.paper);
        // The version is global state. It is set before the link is followed and taken back at the
        // end of the pass.
        GVersionTesting::setCurrent(GEditions::dispatchVersion(QStringLiteral("ES")));
        QList<int> types;
        // The factory keeps a reference to this pass's list. The next pass installs its own, and
        // after the loop the program's factory is put back.
        GNewDispatchWizard::setFactory([&types] { return std::make_shared<RecordingRun>(types); });
        QStringList asked;
        // The two callbacks stand in for the question dialogs. Each notes its name before it
        // answers, so the list shows both which questions came and in what order.
        CResumeMakerBehavior behavior(
            [&] {
                asked << QStringLiteral("addressing");
                return c.addressing;
            },
            [&] {
                asked << QStringLiteral("paper");
                return c.paperSize;
            });
        bool handled = false;
        behavior.OnEvent(nullptr, QString::fromLatin1(c.href), IHtmLayoutBehavior::HyperlinkClick, handled);
        // Handled is expected for "code:other" too, although that link asks nothing and starts
        // nothing.
        EXPECT_TRUE(handled) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        // The whole list is compared, so a wizard started twice fails as well as one of the wrong
        // type.
        EXPECT_EQ(types, c.type < 0 ? QList<int>() : QList<int>{c.type}) << c.what;
        // The default of 0 makes a value that was never written read the same as "not answered",
        // as the table has it.
        EXPECT_EQ(GApp::regGetValue(QStringLiteral("CreatedResumes"), 0).toInt(), c.createdAfter) << c.what;
        EXPECT_EQ(GApp::regGetValue(QStringLiteral("PaperSizeOptions"), 0).toInt(), c.paperAfter) << c.what;
        GVersionTesting::setCurrent(nullptr);
    }
    // The program's own wizard again.
    if (TestSupport::providerInstaller())
        TestSupport::providerInstaller()();
}

TEST(PaperSizeConfView, OkConfirmsAndCambiarShowsThePaperSettings)
{
    // From here on modal questions are answered by the recorder with the answer set below, and no
    // dialog waits for a user.
    TestSupport::installModalRecorder();
    struct Case { int answer; bool confirmed; int settingsShown; };
    // Only 1 confirms. Both 2 and 0 count as not confirmed, and both lead to the paper settings
    // once.
    for (const Case& c : {Case{1, true, 0}, Case{2, false, 1}, Case{0, false, 1}}) {
        int shown = 0;
        CPaperSizeConfView view(nullptr, [&] { ++shown; });
        TestSupport::setModalAnswer(c.answer);
        EXPECT_EQ(view.queryModifyPaperSizeOptions(), c.confirmed) << c.answer;
        EXPECT_EQ(shown, c.settingsShown) << c.answer;
    }
    // The answer and the recorded requests are shared by the tests, so they are put back for the
    // next one.
    TestSupport::setModalAnswer(0);
    TestSupport::modalRequests().clear();
}

TEST(ResumeMakerBehavior, TheCreateTabsLinkOpensTheWizardOverTheMainWindow)
{
    SpanishMainWindow w;
    TestSupport::installModalRecorder();
    GApp::createKey();
    // Both first-use questions are stored as answered; the link then goes straight to the wizard
    // with no question before it.
    GApp::regSetValue(QStringLiteral("CreatedResumes"), QString(), 1);
    GApp::regSetValue(QStringLiteral("PaperSizeOptions"), QString(), 1);
    w.view->show();
    bool handled = false;
    // Built without callbacks, so the behavior works with its own defaults here, and no factory is
    // set: the wizard is the installed one.
    CResumeMakerBehavior().OnEvent(nullptr, QStringLiteral("code:want-ad"), IHtmLayoutBehavior::HyperlinkClick, handled);
    QWidget* wizard = nullptr;
    // The link hands back no pointer to the wizard, so it is looked for by object name among the
    // top-level windows. The visibility check passes over a hidden one.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("CWizard") && top->isVisible())
            wizard = top;
    ASSERT_TRUE(wizard) << "the new-dispatch wizard shows";
    EXPECT_TRUE(wizard->isEnabled());
    // The picture is taken only when the variable names a folder; the checks run either way.
    const QString folder = qEnvironmentVariable("BM_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        TestSupport::settleEvents();
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QStringLiteral("/newdispatch-from-create-tab.png"));
    }
    // Cancel, confirmed: the wizard goes and nothing is created.
    TestSupport::setModalAnswer(6);
    // The answer has to be set before this line, because click() runs the cancel code,
    // confirmation included, before it returns.
    wizard->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(w.model->Dispatches()->Active()->DispatchType(), dtNone);
    TestSupport::setModalAnswer(0);
    TestSupport::modalRequests().clear();
}

TEST(FirstUseQuestions, TheTextNamesTheButtonsTheDialogShows)
{
    TestSupport::installModalRecorder();
    TestSupport::setModalAnswer(1);
    CPaperSizeConfView paper;
    CGreetingsConfView addressing;
    // The dialog is kept beside the call that asks, because the two classes have differently named
    // query methods while the buttons are read through plain QDialog.
    struct Case { const char* what; QDialog* dialog; std::function<void()> ask; };
    const Case cases[] = {
        {"paper size", &paper, [&] { paper.queryModifyPaperSizeOptions(); }},
        {"salutations", &addressing, [&] { addressing.queryModifyAddressingOptions(); }},
    };
    for (const Case& c : cases) {
        // Cleared for each dialog, so that the one request found afterwards is this dialog's.
        TestSupport::modalRequests().clear();
        c.ask();
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u) << c.what;
        const QString text = TestSupport::modalRequests().front().text;
        QStringList buttons;
        // A caption carries a mnemonic mark and perhaps dots, which the message leaves out:
        // "&Cambiar..." becomes "Cambiar". The dots are removed both as three periods and as the
        // single ellipsis character.
        for (const QPushButton* b : c.dialog->findChildren<QPushButton*>())
            buttons << b->text().remove(QLatin1Char('&')).remove(QStringLiteral("...")).remove(QChar(0x2026));
        // Captures the italic words after "pulsa": from "pulsa [i]Cambiar[/i]" it takes "Cambiar".
        const QRegularExpression named(QStringLiteral("pulsa \\[i\\]([^\\[]+)\\[/i\\]"));
        int found = 0;
        for (auto it = named.globalMatch(text); it.hasNext(); ++found) {
            const QString name = it.next().captured(1);
            EXPECT_TRUE(buttons.contains(name)) << c.what << ": \"" << name.toStdString() << "\" is no button of "
                                                << buttons.join(QStringLiteral(", ")).toStdString();
        }
        // Without this count a text that names no button would pass, since the loop above would
        // check nothing.
        EXPECT_EQ(found, 2) << c.what;
    }
    TestSupport::setModalAnswer(0);
    TestSupport::modalRequests().clear();
}

TEST(PaperSizeConfView, StandsCentredOnItsOwner)
{
    TestSupport::installModalRecorder();
    TestSupport::setModalAnswer(1);
    QWidget owner;
    // Placed off the screen's origin so that the owner's centre is a point of its own: the
    // rectangle's centre (499, 379) lies near (619, 469) on the screen if the window stands where
    // it was put.
    owner.setGeometry(120, 90, 1000, 760);
    owner.show();
    CPaperSizeConfView view(&owner);
    view.queryModifyPaperSizeOptions();
    const QPoint ownerCentre = owner.mapToGlobal(owner.rect().center());
    const QPoint centre = view.frameGeometry().center();
    // The two points may differ by 2 pixels in all, across and down together, which leaves room
    // for halved odd sizes and the window frame.
    EXPECT_LE((centre - ownerCentre).manhattanLength(), 2)
        << centre.x() << "," << centre.y() << " against " << ownerCentre.x() << "," << ownerCentre.y();
    EXPECT_GE(view.width(), view.minimumSizeHint().width()) << "laid out before it is placed";
    TestSupport::setModalAnswer(0);
    TestSupport::modalRequests().clear();
}

// The message stands clear of its purple frame, as the text of the other dialogs does.
TEST(PaperSizeConfView, TheMessageKeepsClearOfItsFrame)
{
    CPaperSizeConfView view;
    view.show();
    // Layout and painting must be over before the message is grabbed, or the pixels would not be
    // the final ones.
    TestSupport::settleEvents();
    auto* message = view.findChild<QWidget*>(QStringLiteral("hblMessage"));
    ASSERT_NE(message, nullptr);
    const QImage image = message->grab().toImage();
    const QColor frame(0x99, 0x66, 0x99);
    const int border = 5;
    const int clearance = 5;
    // Sampled at half height, away from the corners: the first pixel must be frame and the sixth
    // already background. The counts below rely on that border width.
    ASSERT_EQ(image.pixelColor(0, image.height() / 2), frame);
    ASSERT_EQ(image.pixelColor(border, image.height() / 2), QColor(Qt::white)) << "a border of five pixels";
    int inked = 0;
    // The left strip, x from 5 to 9, between the top and bottom borders. Every pixel that is not
    // pure white counts, so the soft edge of a letter does too.
    for (int y = border; y < image.height() - border; ++y)
        for (int x = border; x < border + clearance; ++x)
            inked += image.pixelColor(x, y) != QColor(Qt::white);
    // The top strip, y from 5 to 9. The corner shared with the left strip is counted twice, which
    // does no harm as the total must be 0.
    for (int x = border; x < image.width() - border; ++x)
        for (int y = border; y < border + clearance; ++y)
            inked += image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(inked, 0) << "text drawn against the frame";
}

// The letter heading's notice is shown until it is acted on: after "Cambiar..." it
// does not come back, after the close box it does.
TEST(ResumeMakerBehavior, TheLetterHeadingNoticeIsNotShownAgainAfterCambiar)
{
    struct Case {
        int answer;
        int askedTwice; // notices over two clicks
    };
    const Case cases[] = {{CGreetingsConfView::Change, 1}, {CGreetingsConfView::Closed, 2}};
    for (const Case& c : cases) {
        SpanishMainWindow w;
        // These runs open no wizard, so the second click meets the same window as the first.
        GNewDispatchWizard::setFactory([] { return std::make_shared<NullNewDispatchRun>(); });
        int notices = 0;
        // Only the heading's notice is counted and given the case's answer; other questions get 0.
        // The hook refers to locals of this pass, so the recorder must replace it before the pass
        // ends.
        GModalHook::install([&](const GModalHook::Request& r) {
            if (r.kind == QStringLiteral("CGreetingsConfView")) {
                ++notices;
                return c.answer;
            }
            return 0;
        });
        CResumeMakerBehavior behavior;
        for (int click = 0; click < 2; ++click) {
            bool handled = false;
            behavior.OnEvent(nullptr, QStringLiteral("code:want-ad"), IHtmLayoutBehavior::HyperlinkClick, handled);
        }
        EXPECT_EQ(notices, c.askedTwice) << c.answer;
        TestSupport::installModalRecorder();
    }
    if (TestSupport::providerInstaller())
        TestSupport::providerInstaller()();
}
