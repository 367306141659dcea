/*
 * Drives the compose window against a local SMTP server and checks the boxes and questions the
 * user sees, the signals the window emits and the mail that arrives. Typically a test builds a
 * Compose, which shows a window and records its outcome signals, sets the answers to named
 * questions, calls sendByUser and waits until the window is enabled again. The server keeps
 * counting from one send to the next, so arrivals are measured against a count taken just before.
 * Accounts, answers and remembered recipients live outside the window, so a test sets or clears
 * those it depends on.
 */
#include "MailUiFixture.h"
#include "model/wordproc/HtmlWriter.h"
#include "FakeNameServer.h"

#include "controls/CColor.h"
#include "core/GString.h"
#include "services/GApp.h"
#include "mail/CAttachmentFolder.h"
#include "mail/CAttachments.h"
#include "mail/CEmailProgress.h"
#include "mail/CEmailView.h"
#include "mail/CTestEmail.h"
#include "mail/UEmailField.h"
#include "controls/HyperLabel.h"
#include "controls/UMemoCombo.h"
#include "model/wordproc/ETextFormat.h"
#include "core/registry/RegistryStore.h"
#include "platform/mailer/IEmailAddressValidator.h"
#include "platform/secrets/CNoSecretStore.h"
#include "wordproc/CTextConverter.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QRegularExpression>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTcpServer>
#include <QTimer>
#include <QWindow>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextFrame>
#include <QScrollBar>

namespace {

// What the tests need of one SentEmail signal; the body and the attachments are not kept. The copy
// flag tells the sender's own copy from the message to the recipient.
struct Sent {
    QString from, to, subject;
    bool copy;
};

// A compose window shown with a plain body, and what it tells.
struct Compose {
    // The pointer turns null if the window is destroyed first, so idle() and the destructor still
    // work after a close that deletes it.
    QPointer<CEmailView> view = new CEmailView;
    std::vector<Sent> sent;
    std::vector<QString> errors;

    // Display runs before the signals are connected, so only what happens after construction is
    // recorded. The slots hold the address of this object, which therefore has to stay where it
    // was built for as long as the window lives.
    explicit Compose(const QString& from = QStringLiteral("ana@example.com"),
                     const QString& to = QStringLiteral("empresa@example.org"),
                     const std::shared_ptr<CAttachments>& attachments = {})
    {
        CEmailBody body;
        body.ContentType = 3;
        body.HtmlBody = QStringLiteral("<p>Estimados señores:</p><p>Les envío mi <b>currículo</b>.</p>");
        view->Display(attachments ? attachments : std::make_shared<CAttachments>(), to, from,
                      QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"), QString());
        // With the window as context object the connection ends together with it.
        QObject::connect(view, &CEmailView::SentEmail, view,
                         [this](const QString& f, const QString& t, const QString& s, const QString&,
                                const std::shared_ptr<CAttachments>&, bool copy) { sent.push_back({f, t, s, copy}); });
        QObject::connect(view, &CEmailView::ErrorSendingEmail, view,
                         [this](const QString& t, const QString&) { errors.push_back(t); });
    }
    ~Compose() { delete view.data(); }
    // The window is disabled while a send runs and enabled again at its end, so this is the sign
    // that a send is over. A window that is gone is never idle, and waiting for it then runs into
    // the time limit.
    bool idle() const { return view && view->isEnabled(); }
};

// Compares the box's Base colour, the background behind its text, with the colour validation uses
// to mark a box that failed.
bool isYellow(QWidget* box)
{
    return box->palette().color(QPalette::Base) == CColor::toQColor(0x80FFFF);
}

} // namespace

using ComposeWindow = MailUiTest;

// Checks the choice of route alone, without a window or a send. Ana's account is expected to be
// stored already; the two saved here add the incomplete cases, a login without a password and a
// server without either.
TEST_F(ComposeWindow, RouteTable)
{
    saveAccount(QStringLiteral("luis@example.com"), QStringLiteral("luis"), QString());
    saveAccount(QStringLiteral("eva@example.com"), QString(), QString());
    struct Row {
        const char* from;
        ESendMode expected;
    };
    // The last row guards the match on the whole domain: "hotmail.com.example.org" only begins
    // like the provider's name, and a test on the beginning would wrongly send it to the relay.
    const Row rows[] = {
        {"ana@example.com", sendOwnAccount},     // stored login and password
        {"  ANA@Example.COM ", sendOwnAccount},  // the account of any spelling
        {"luis@example.com", sendOwnAccount},    // a login without password: asked at the send
        {"eva@example.com", sendOwnAccount},     // a server without a login is used too
        {"pepe@example.com", sendDirect},        // nothing stored
        {"pepe@hotmail.com", sendFallBack},      // the provider sends only through the relay
        {"PEPE@HOTMAIL.COM", sendFallBack},      // in any case
        {"pepe@hotmail.com.example.org", sendDirect},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.from);
        EXPECT_EQ(CEmailView::routeFor(QString::fromUtf8(r.from)), r.expected);
        // Choosing the route leaves no password in memory.
        EXPECT_TRUE(GEmail::Password().isEmpty());
    }
}

// Each row fills all the boxes and lists the message ids that validation must show, in order. An
// empty list means the data is valid, and then nothing is sent either, because only validateData
// is called.
TEST_F(ComposeWindow, ValidationMarksEveryFailingBoxAndSendsNothing)
{
    struct Row {
        const char* row;
        const char* from;
        const char* to;
        bool copy;
        const char* copyAddress;
        const char* subject;
        std::vector<int> messages;
    };
    // The row with everything wrong shows that validation goes on after the first failure, in the
    // order sender, recipient, copy address, subject. The rows with two addresses expect the
    // message about lists alone, without the one for a malformed address on top.
    const Row rows[] = {
        {"all fine", "ana@example.com", "e@example.org", false, "", "Hola", {}},
        {"no @ in sender", "ana.example.com", "e@example.org", false, "", "Hola", {7057}},
        {"prompt text as recipient", "ana@example.com", "[Escribe aquí la dirección]", false, "", "Hola", {7058}},
        {"copy address unchecked when not ticked", "ana@example.com", "e@example.org", false, "nada", "Hola", {}},
        {"copy address checked when ticked", "ana@example.com", "e@example.org", true, "nada", "Hola", {48157}},
        {"empty subject", "ana@example.com", "e@example.org", false, "", "", {7059}},
        {"everything wrong", "", "", true, "", "", {7057, 7058, 48157, 7059}},
        // The message and its copy go to one address each: a list is told as such.
        {"two recipients", "ana@example.com", "a@x.es; b@y.es", false, "", "Hola", {48155}},
        {"two recipients with a comma", "ana@example.com", "a@x.es, b@y.es", false, "", "Hola", {48155}},
        {"two copy addresses", "ana@example.com", "e@example.org", true, "ana@example.com b@y.es", "Hola", {48156}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // No remembered recipient from the rows before.
        RegistryStore::removeValue(HKEY_CURRENT_USER, GApp::RegistryRootKey(), QStringLiteral("CEmailView.efTo"));
        Compose c(QString::fromUtf8(r.from), QString::fromUtf8(r.to));
        // The copy address is filled in whether or not the copy is ticked, so the row with "nada"
        // and no tick proves that the box is then ignored.
        c.view->chkBCC()->setChecked(r.copy);
        c.view->txtCopyAddress()->setText(QString::fromUtf8(r.copyAddress));
        c.view->txtSubject()->setText(QString::fromUtf8(r.subject));
        requests.clear();
        const bool ok = c.view->validateData();
        EXPECT_EQ(ok, r.messages.empty());
        std::vector<int> shown;
        // Turns the texts shown back into ids, in the order they were shown. A message shown twice
        // gives two entries and fails the comparison; a text that belongs to none of the six ids
        // is passed over.
        for (const auto& q : requests)
            for (int id : {7057, 7058, 7059, 48155, 48156, 48157})
                if (q.text == GString::rcString(id))
                    shown.push_back(id);
        EXPECT_EQ(shown, r.messages);
        // The colour is checked in both directions: a failing box must be marked, and a good one
        // must not be. This works from the "@" alone because every bad sender in the table lacks
        // it.
        EXPECT_EQ(isYellow(c.view->txtFrom()), !QString::fromUtf8(r.from).contains(QLatin1Char('@')));
        EXPECT_EQ(isYellow(c.view->txtSubject()), QString::fromUtf8(r.subject).isEmpty());
        if (!ok) {
            // "send" with invalid data: no progress window, nothing sent, the window stays usable.
            const int before = s_server->count();
            c.view->sendByUser();
            EXPECT_EQ(c.view->Progress(), nullptr);
            EXPECT_TRUE(c.view->isEnabled());
            // Leaves a send started by mistake some time to reach the server before the count is
            // compared.
            settle(100);
            EXPECT_EQ(s_server->count(), before);
            EXPECT_TRUE(c.sent.empty());
        }
    }
}

// One of two attached files is deleted before the window sees the list. The window must drop that
// entry and show the other, and closing it must remove the folder that holds the files.
TEST_F(ComposeWindow, GoneAttachmentsAreDroppedAndTheFolderGoesWithTheWindow)
{
    auto folder = std::make_unique<CAttachmentFolder>();
    const QString kept = folder->filePath(QStringLiteral("currículo.rtf"));
    const QString gone = folder->filePath(QStringLiteral("CartaDePresentación.rtf"));
    for (const QString& p : {kept, gone}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 x}");
    }
    QFile::remove(gone);
    // The path is kept now because the folder object is moved into the window below, after which
    // the test's own pointer is null.
    const QString folderPath = folder->path();
    // In Qt's permission flags 0x0070 stands for the group and 0x0007 for others, so the mask
    // covers reading, writing and executing for everyone but the owner.
    EXPECT_EQ(QFileInfo(folderPath).permissions() & 0x0077, 0);  // nobody else may look in
    auto attachments = std::make_shared<CAttachments>();
    attachments->Add(std::make_shared<CAttachment>(CAttachment{kept, QString()}));
    attachments->Add(std::make_shared<CAttachment>(CAttachment{gone, QStringLiteral("Carta")}));
    {
        Compose c(QStringLiteral("ana@example.com"), QStringLiteral("e@example.org"), attachments);
        c.view->setAttachmentFolder(std::move(folder));
        // Read through the test's own pointer: the window takes the gone entry out of the list it
        // was handed, not out of a private copy.
        EXPECT_EQ(attachments->Count(), 1);
        EXPECT_EQ(c.view->txtAttachments()->text(), QStringLiteral("currículo.rtf"));
        c.view->close();
        // Checked while the Compose still exists, so it is the closing that has to remove the
        // folder, not the end of this scope.
        EXPECT_FALSE(QFileInfo::exists(folderPath));
    }
}

// One send with the copy ticked has to give two messages and two signals, the recipient's first.
// The same window then sends again, to show that the first send left nothing behind that would
// skip the recipient or alter the subject.
TEST_F(ComposeWindow, CopyToSelfGivesTwoEventsAndASecondSendReachesTheRecipientAgain)
{
    Compose c;
    c.view->chkBCC()->setChecked(true);
    c.view->txtCopyAddress()->setText(QStringLiteral("ana.copia@example.com"));
    const int before = s_server->count();
    c.view->sendByUser();
    // sendByUser returns while the send is still going on: the progress window exists already and
    // the compose window is locked against a second send.
    ASSERT_NE(c.view->Progress(), nullptr);
    EXPECT_FALSE(c.view->isEnabled());
    ASSERT_TRUE(waitFor([&] { return c.sent.size() == 2 && c.idle(); }));
    // The wait ends at the second signal, so a surplus third would come later. The pause lets it
    // arrive, and the count is then checked again.
    settle();
    ASSERT_EQ(c.sent.size(), 2u);
    EXPECT_FALSE(c.sent[0].copy);
    EXPECT_EQ(c.sent[0].to, QStringLiteral("empresa@example.org"));
    EXPECT_TRUE(c.sent[1].copy);
    EXPECT_EQ(c.sent[1].to, QStringLiteral("ana.copia@example.com"));
    EXPECT_TRUE(c.errors.empty());
    ASSERT_EQ(s_server->count(), before + 2);
    // Messages are numbered from 1 over all that the server has received: with 3 there before, the
    // recipient's message is number 4 and the copy number 5.
    const QJsonObject first = s_server->described(before + 1);
    const QJsonObject copy = s_server->described(before + 2);
    const auto header = [](const QJsonObject& d, const char* name) {
        return d.value(QStringLiteral("headers")).toObject().value(QLatin1String(name)).toString();
    };
    EXPECT_EQ(header(first, "X-Envelope-To"), QStringLiteral("empresa@example.org"));
    EXPECT_EQ(header(first, "Subject"), QStringLiteral("Candidatura"));
    EXPECT_TRUE(first.value(QStringLiteral("html")).toString().contains(QStringLiteral("currículo")));
    EXPECT_EQ(header(copy, "X-Envelope-To"), QStringLiteral("ana.copia@example.com"));
    EXPECT_EQ(header(copy, "Subject"), QStringLiteral("Candidatura - Copia generada por Brandelmosquin"));
    const QString copyHtml = copy.value(QStringLiteral("html")).toString();
    EXPECT_TRUE(copyHtml.contains(QStringLiteral("Esta es una copia"))) << copyHtml.toStdString();
    EXPECT_TRUE(copyHtml.contains(QStringLiteral("empresa@example.org")));
    // The notice has to stand above the letter. The check for its presence comes first because
    // indexOf gives -1 for a missing text, which would pass as "before".
    EXPECT_TRUE(copyHtml.indexOf(QStringLiteral("Esta es una copia")) < copyHtml.indexOf(QStringLiteral("Estimados")));
    // The end state of a send that worked: a full bar, Close available and nothing left to cancel.
    // The test of a refused recipient checks the counterpart, where the bar stands at 0.
    EXPECT_EQ(c.view->Progress()->Status(), GString::rcString(8829));
    EXPECT_TRUE(c.view->Progress()->CloseEnabled());
    EXPECT_FALSE(c.view->Progress()->cmdCancel()->isEnabled());
    EXPECT_EQ(c.view->Progress()->Progress(), 100);
    EXPECT_TRUE(GEmail::Password().isEmpty());

    // The user sends again from the same window: the recipient first, then the copy.
    c.view->sendByUser();
    // The signals of both sends are in one list, so the second send's are at index 2 and 3.
    ASSERT_TRUE(waitFor([&] { return c.sent.size() == 4 && c.idle(); }));
    EXPECT_FALSE(c.sent[2].copy);
    EXPECT_EQ(c.sent[2].to, QStringLiteral("empresa@example.org"));
    EXPECT_TRUE(c.sent[3].copy);
    EXPECT_EQ(s_server->count(), before + 4);
    // The copy's subject gets its ending once, however often it is sent.
    EXPECT_EQ(header(s_server->described(before + 4), "Subject"),
              QStringLiteral("Candidatura - Copia generada por Brandelmosquin"));
}

// The message is shown as mail is: wrapped to its box, no page around it, and the box
// gets the window's room, which fits the screen. What is sent is the page written for
// mail: the same text and HTML as the page's.
TEST_F(ComposeWindow, TheMessageShowsAsMailAndIsSentAsBefore)
{
    const QString html = QStringLiteral("<p>Estimados señores:</p><p>Les envío mi <b>currículo</b>, con una línea "
                                        "bastante larga para que tenga que partirse en varias líneas al mostrarse "
                                        "en la ventana del mensaje.</p>");
    // This separate page is the yardstick. It loads the same HTML the way a document is loaded,
    // and what the writer and the text export make of it is what the message must carry, however
    // the window lays the text out on screen.
    TxTextControl page;
    GTxText::initText(&page);
    page.load(html, ETextFormat::Html, false);
    const QString sentBefore = HtmlWriter::mailBody(page.document()).trimmed();
    const QString textBefore = page.saveText(ETextFormat::Ansi).trimmed();

    QPointer<CEmailView> view = new CEmailView;
    CEmailBody body;
    body.ContentType = 3;
    body.HtmlBody = html;
    view->Display(std::make_shared<CAttachments>(), QStringLiteral("empresa@example.org"),
                  QStringLiteral("ana@example.com"), QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"),
                  QString());
    // The layout has to be done before the scroll bar, the margins and the sizes below mean
    // anything.
    QApplication::processEvents();
    TxTextControl* message = view->txView();
    EXPECT_EQ(message->viewMode(), TxTextControl::NormalView);
    EXPECT_EQ(message->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_FALSE(message->horizontalScrollBar()->isVisible());
    EXPECT_LE(message->document()->rootFrame()->frameFormat().topMargin(), 10.0) << "no blank page margin";
    const QRect work = view->screen()->availableGeometry();
    // Compares the window without its frame; the next check asks that the message box takes at
    // least half of that height.
    EXPECT_TRUE(work.contains(view->geometry())) << view->geometry().width() << "x" << view->geometry().height();
    EXPECT_GE(message->height(), view->height() / 2) << "the message gets the room";

    const int before = s_server->count();
    view->sendByUser();
    // There is no Compose here to record signals, so the end is read from the progress window.
    // Close is enabled after a failure as well, which is why the arrival is asserted next, with
    // the status as explanation.
    ASSERT_TRUE(waitFor([&] { return view->isEnabled() && view->Progress() && view->Progress()->CloseEnabled(); }));
    ASSERT_EQ(s_server->count(), before + 1) << view->Progress()->Status().toStdString();
    EXPECT_EQ(view->Message().HtmlBody(), sentBefore);
    EXPECT_EQ(view->Message().TextBody(), textBefore);
    EXPECT_FALSE(view->HasTypedChanges()) << "a sent message closes without a question";
    delete view.data();
}

// The window opens at its own size (730 × 537, smaller only on a smaller screen),
// centred on the window it belongs to and wholly on the screen, wherever that
// window stands: never taller than the screen's free area.
TEST_F(ComposeWindow, OpensAtItsOwnSizeCentredOnItsOwnerInsideTheScreen)
{
    // Never shown; it only serves to find the screen on which the windows will open.
    QWidget probe;
    const QRect work = probe.screen()->availableGeometry();
    // The height is a precondition of the whole table. On a free area 577 high, the first owner's
    // centre lies 15 below the screen's centre, and the window centred on it ends at 288 + 15 +
    // 268 = 571, still inside.
    ASSERT_GE(work.height(), 537 + 40) << "a screen that holds the window";
    const struct {
        const char* row;
        QRect owner;
        bool centred;   // the centred place is on the screen
    } rows[] = {
        {"owner filling the screen", work.adjusted(0, 30, 0, 0), true},
        {"owner in the middle", QRect(work.center() - QPoint(200, 150), QSize(400, 300)), true},
        {"small owner in the bottom right corner", QRect(work.bottomRight() - QPoint(220, 160), QSize(200, 140)), false},
        {"small owner in the top left corner", QRect(work.topLeft() + QPoint(10, 40), QSize(200, 140)), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        QWidget owner;
        owner.setGeometry(r.owner);
        owner.show();
        // The owner must have its place on the screen before the window is made, since the window
        // is centred on it.
        QApplication::processEvents();
        QPointer<CEmailView> view = new CEmailView(&owner);
        CEmailBody body;
        body.ContentType = 3;
        body.HtmlBody = QStringLiteral("<p>Estimados señores:</p>");
        view->Display(std::make_shared<CAttachments>(), QStringLiteral("empresa@example.org"),
                      QStringLiteral("ana@example.com"), QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"),
                      QString());
        QApplication::processEvents();
        // size() leaves out the window frame, while frameGeometry() below includes it: the size is
        // that of the contents, but the title bar and borders have to fit on the screen too.
        EXPECT_EQ(view->size(), QSize(730, 537));
        EXPECT_TRUE(work.contains(view->frameGeometry()))
            << view->frameGeometry().x() << "," << view->frameGeometry().y();
        // Centred to within the window frame's edges.
        if (r.centred) {
            EXPECT_LE((view->geometry().center() - owner.geometry().center()).manhattanLength(), 8)
                << view->geometry().center().x() << "," << view->geometry().center().y();
        }
        delete view.data();
    }
}

// With a wrong password stored, the user's own account fails at the login. The window must then
// ask exactly once whether to use the relay, and the answer alone decides whether anything goes
// out.
TEST_F(ComposeWindow, AFailedRouteGoesToTheRelayOnlyAfterTheUsersYes)
{
    saveAccount(QStringLiteral("ana@example.com"), login(), QStringLiteral("wrong"));
    struct Row {
        const char* row;
        int answer;
        size_t sent;
        size_t errors;
        int arrived;
    };
    const Row rows[] = {
        {"yes: through the relay", 6, 1, 0, 1},
        {"no: nothing goes out", 7, 0, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // Questions are answered by name with message box codes, 6 for yes and 7 for no.
        answers[QStringLiteral("CEmailView.relay")] = r.answer;
        requests.clear();
        Compose c;
        const int before = s_server->count();
        c.view->sendByUser();
        // Ends on a success or a failure, so one wait serves both rows; the exact counts are
        // compared after the pause.
        ASSERT_TRUE(waitFor([&] { return c.idle() && c.sent.size() + c.errors.size() > 0; }));
        settle();
        EXPECT_EQ(requestsOf(QStringLiteral("CEmailView.relay")), 1);
        EXPECT_EQ(c.sent.size(), r.sent);
        EXPECT_EQ(c.errors.size(), r.errors);
        EXPECT_EQ(s_server->count(), before + r.arrived);
        if (r.arrived) {
            const QJsonObject d = s_server->described(before + 1);
            const QJsonObject headers = d.value(QStringLiteral("headers")).toObject();
            // The relay sends in the user's place, so the user's address has to be in Reply-To for
            // the answers to reach them.
            EXPECT_EQ(headers.value(QStringLiteral("Reply-To")).toString(), QStringLiteral("ana@example.com"));
            EXPECT_EQ(c.view->SendMode(), sendFallBack);
            // The window says the mail went through the relay.
            EXPECT_TRUE(c.view->Progress()->Status().contains(GString::rcString(43633)));
        }
        EXPECT_TRUE(GEmail::Password().isEmpty());
    }
}

TEST_F(ComposeWindow, ARefusedRecipientShowsTheRefusalAndNothingIsSent)
{
    // The relay would be accepted if it were offered, so a declined question can't be the reason
    // that nothing arrives.
    answers[QStringLiteral("CEmailView.relay")] = 6;
    Compose c(QStringLiteral("ana@example.com"), QStringLiteral("refuse.me@example.org"));
    const int before = s_server->count();
    c.view->sendByUser();
    ASSERT_TRUE(waitFor([&] { return c.idle() && !c.errors.empty(); }));
    settle();
    EXPECT_EQ(c.errors.size(), 1u);
    EXPECT_TRUE(c.sent.empty());
    EXPECT_EQ(s_server->count(), before);
    // The sentence is built from the same template as the window's, with the recipient for %1 and
    // the sender for %2, so a swap of the two addresses fails.
    EXPECT_EQ(c.view->Progress()->Status(), GString::rcString(8114)
                                                .replace(QLatin1String("%1"), QStringLiteral("refuse.me@example.org"))
                                                .replace(QLatin1String("%2"), QStringLiteral("ana@example.com")));
    // The end of a failed send looks failed: no full bar, nothing left to cancel.
    CEmailProgress* progress = c.view->Progress();
    EXPECT_TRUE(progress->CloseEnabled());
    EXPECT_FALSE(progress->cmdCancel()->isEnabled());
    EXPECT_EQ(progress->Progress(), 0);
    EXPECT_FALSE(progress->findChild<QProgressBar*>()->isTextVisible());
    // The caption names the whole recipient and the window is wide enough for it.
    EXPECT_TRUE(progress->windowTitle().contains(QStringLiteral("refuse.me@example.org")));
    // Measured in bold, because a title bar may be drawn that way and bold text generally needs
    // more room than the window's normal font.
    QFont titleFont = progress->font();
    titleFont.setBold(true);
    EXPECT_GT(progress->minimumWidth(), QFontMetrics(titleFont).horizontalAdvance(progress->windowTitle()));
}

// The mixed case in the domain must not hide the provider. The question is counted right after
// sendByUser returns, before any waiting: it is asked at once and not after a failed attempt.
TEST_F(ComposeWindow, AProviderThatNeedsTheRelayAsksFirst)
{
    answers[QStringLiteral("CEmailView.relay")] = 7;
    Compose c(QStringLiteral("pepe@HotMail.com"));
    const int before = s_server->count();
    c.view->sendByUser();
    EXPECT_EQ(requestsOf(QStringLiteral("CEmailView.relay")), 1);
    settle();
    EXPECT_TRUE(c.idle());
    EXPECT_TRUE(c.sent.empty());
    EXPECT_EQ(s_server->count(), before);
    // The declined question ends with the same status as a send that the user cancels.
    EXPECT_EQ(c.view->Progress()->Status(), GString::rcString(43634));
}

TEST_F(ComposeWindow, AddressFieldTakesOnlyAddressesAndReportsTheCheckLater)
{
    class FakeValidator : public IEmailAddressValidator {
    public:
        // Answers through the event queue, as a real check over the network would, so the test can
        // look at the field while the check is still open. Result 2 is taken as valid and 0 as
        // invalid. With this object as context, a pending answer is dropped if the validator is
        // destroyed first.
        void validate(const QString& address) override
        {
            QMetaObject::invokeMethod(this, [this, address] {
                emit ValidationComplete(address, address.startsWith(QLatin1String("ok")) ? 2 : 0, QStringLiteral(" (prueba)"));
            }, Qt::QueuedConnection);
        }
    };
    // The maker is set for the whole class, not for one field, so the end of the test takes it out
    // again.
    UEmailField::setValidatorMaker([] { return std::make_unique<FakeValidator>(); });
    UEmailField field;
    field.Create();
    field.setCaption(QStringLiteral("Comprobar"));
    field.setEmail(QStringLiteral("ok@example.org"));
    // Text without an "@" is ignored and the address set before stays.
    field.setEmail(QStringLiteral("sin arroba"));
    EXPECT_EQ(field.Email(), QStringLiteral("ok@example.org"));
    requests.clear();
    field.verify();
    // Read before any event is handled: the button shows its busy caption from verify() until the
    // answer arrives, and then gets its own caption back.
    EXPECT_EQ(field.cmdVerifyEmail()->text(), GString::rcString(5020));
    ASSERT_TRUE(waitFor([&] { return !requests.empty(); }, 2000));
    EXPECT_EQ(field.cmdVerifyEmail()->text(), QStringLiteral("Comprobar"));
    EXPECT_EQ(requests.front().kind, QStringLiteral("UEmailField.valid"));
    EXPECT_EQ(requests.front().caption, QStringLiteral("ok@example.org"));
    field.setEmail(QStringLiteral("malo@example.org"));
    requests.clear();
    field.verify();
    ASSERT_TRUE(waitFor([&] { return !requests.empty(); }, 2000));
    EXPECT_EQ(requests.front().kind, QStringLiteral("UEmailField.invalid"));
    EXPECT_TRUE(requests.front().text.endsWith(QStringLiteral(" (prueba)")));
    UEmailField::setValidatorMaker({});
}

namespace {

// A port nothing listens on: a mail server that is down.
QString downServer()
{
    QTcpServer probe;
    // Listening without a port number makes the system choose a free one. Once the probe is
    // closed, a connection to that port is refused at once instead of waiting for a time limit.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

} // namespace

TEST_F(ComposeWindow, AFailedSendKeepsEverythingTypedAndSaysWhatToChange)
{
    // Ana's server is down; the relay is declined.
    const QString down = downServer();
    // setAccount fills the current account and saveAccountToRegistry stores it under the address,
    // so the two calls belong together in this order.
    GEmail::setAccount(down, login(), QStringLiteral("secret"), true);
    GEmail::saveAccountToRegistry(QStringLiteral("ana@example.com"));
    answers[QStringLiteral("CEmailView.relay")] = 7;
    struct Row {
        const char* row;
        const char* to;
        bool sends;   // the send starts (the address looks right)
    };
    // The two rows fail at different points: the first in validation, before a progress window
    // exists, the second while connecting. The checks after the branch are the same for both, as
    // the typed text must survive either way.
    const Row rows[] = {
        {"a comma in the address", "x@example,com", false},
        {"the server is down", "empresa@example.org", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        requests.clear();
        Compose c(QStringLiteral("ana@example.com"), QString::fromUtf8(r.to));
        c.view->txtSubject()->setText(QStringLiteral("Mi candidatura"));
        // Taken before the send and compared afterwards, so it doesn't matter how the window
        // stores the text, only that the failed send leaves it alone.
        const QString body = c.view->txView()->saveText(ETextFormat::Ansi);
        ASSERT_TRUE(body.contains(QStringLiteral("Estimados")));
        c.view->sendByUser();
        if (!r.sends) {
            // Said at once, on the box to correct; nothing goes.
            EXPECT_EQ(c.view->Progress(), nullptr);
            // One message for one wrong box: the comma must not be reported a second time as a
            // list of addresses.
            EXPECT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests.front().text, GString::rcString(7058));
            EXPECT_TRUE(isYellow(c.view->efTo()));
        } else {
            ASSERT_TRUE(waitFor([&] { return c.idle() && !c.errors.empty(); }));
            const QString status = c.view->Progress()->Status();
            EXPECT_TRUE(status.startsWith(GString::rcString(43602)
                                              .replace(QLatin1String("%1"), QStringLiteral("127.0.0.1"))
                                              .replace(QLatin1String("%2"), down.section(QLatin1Char(':'), 1))))
                << status.toStdString();
            // "Cerrar" on the failed send closes only the progress window.
            c.view->Progress()->cmdClose()->click();
            settle(100);
        }
        // Makes sure that closing the progress window did not take the compose window with it,
        // before the pointer is used.
        ASSERT_TRUE(c.view);
        EXPECT_TRUE(c.view->isVisible());
        EXPECT_TRUE(c.view->isEnabled());
        EXPECT_EQ(c.view->txtSubject()->text(), QStringLiteral("Mi candidatura"));
        EXPECT_EQ(c.view->efTo()->Email(), QString::fromUtf8(r.to));
        EXPECT_EQ(c.view->txView()->saveText(ETextFormat::Ansi), body);
    }

    // Corrected (the server is up again), the same window sends it.
    saveAccount(QStringLiteral("ana@example.com"), login(), QStringLiteral("secret"));
    Compose c(QStringLiteral("ana@example.com"), QStringLiteral("x@example,com"));
    // This first try stops at the comma, as in the table. It is there so that the address is
    // corrected in a window that has already failed once.
    c.view->sendByUser();
    c.view->efTo()->setEmail(QStringLiteral("x@example.com"));
    const int before = s_server->count();
    c.view->sendByUser();
    ASSERT_TRUE(waitFor([&] { return c.idle() && !c.sent.empty(); }));
    EXPECT_EQ(s_server->count(), before + 1);
}

TEST_F(ComposeWindow, CancellingASendKeepsTheMessage)
{
    // The system completes the connection for a listening socket even if nobody accepts it, so the
    // sender connects and then waits for a greeting that doesn't come. That keeps the send open
    // long enough to be cancelled.
    QTcpServer silent;  // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    GEmail::setAccount(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), QString(), QString(), false);
    GEmail::saveAccountToRegistry(QStringLiteral("ana@example.com"));
    Compose c;
    c.view->sendByUser();
    ASSERT_NE(c.view->Progress(), nullptr);
    // Gives the sender time to connect, so that the cancel hits a send under way and not one about
    // to start.
    settle(200);
    c.view->Progress()->cmdCancel()->click();
    settle(300);
    ASSERT_TRUE(c.view);
    EXPECT_TRUE(c.view->isVisible());
    EXPECT_TRUE(c.view->isEnabled());
    EXPECT_TRUE(c.sent.empty());
    EXPECT_EQ(c.view->Progress()->Status(), GString::rcString(43634));
}

// Here the server's answer concerns the recipient, so another route would not help and the relay
// must not even be offered. The stored yes makes a relay offered by mistake visible as a counted
// question.
TEST_F(ComposeWindow, ARecipientRefusedForGoodEndsTheSendWithoutOtherRoutes)
{
    answers[QStringLiteral("CEmailView.relay")] = 6;
    // The form large providers use: a reply of two lines, both "550".
    Compose c(QStringLiteral("ana@example.com"), QStringLiteral("refuse.multi@example.org"));
    const int before = s_server->count();
    c.view->sendByUser();
    ASSERT_TRUE(waitFor([&] { return c.idle() && !c.errors.empty(); }));
    settle();
    EXPECT_EQ(requestsOf(QStringLiteral("CEmailView.relay")), 0);
    EXPECT_EQ(c.errors.size(), 1u);
    EXPECT_EQ(s_server->count(), before);
    EXPECT_EQ(c.view->Progress()->Status(), GString::rcString(8114)
                                                .replace(QLatin1String("%1"), QStringLiteral("refuse.multi@example.org"))
                                                .replace(QLatin1String("%2"), QStringLiteral("ana@example.com")));
}

TEST_F(ComposeWindow, TheRelayQuestionStaysAboveTheProgressWindowAndCanBeAnswered)
{
    saveAccount(QStringLiteral("ana@example.com"), login(), QStringLiteral("wrong"));
    // The real question box, not an answer from the test.
    GModalHook::install({});
    Compose c;
    QPointer<QWindow> owner;
    // Starts at -1, so a box that never appears fails the comparison with 0 instead of passing it.
    int raisedMeanwhile = -1;
    // Qt sends ZOrderChange when a widget is raised or lowered. The filter counts these events and
    // returns false, so the window still handles them.
    struct ZOrder : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::ZOrderChange ? 1 : 0;
            return false;
        }
    } zorder;
    QTimer poll;
    poll.setInterval(20);
    // Looks every 20 ms for an open question box and stops acting once its owner is recorded.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || owner)
            return;
        owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        // Installed only when the box is open, so raising the progress window earlier in the send
        // doesn't count.
        c.view->Progress()->installEventFilter(&zorder);
        // While the question waits, the progress window's keep-in-front steps do nothing.
        QTimer::singleShot(1200, box, [&, box] {
            raisedMeanwhile = zorder.count;
            box->button(QMessageBox::No)->click();
        });
    });
    poll.start();
    c.view->sendByUser();
    ASSERT_TRUE(waitFor([&] { return c.idle() && !c.errors.empty(); }));
    poll.stop();
    // A window stays above the one it is transient for, so the question must belong to the
    // progress window and not to the compose window behind it.
    EXPECT_EQ(owner.data(), c.view->Progress()->windowHandle());
    EXPECT_EQ(raisedMeanwhile, 0);
    EXPECT_TRUE(c.sent.empty());
}

TEST_F(ComposeWindow, AServersWordsNeverBecomeALink)
{
    // The text uses the label's own link notation inside what looks like a server's reply. It must
    // be shown as plain words.
    const QString markup = QStringLiteral("554 5.7.1 [url=https://evil.example/]Verify your account[/url]");
    CEmailProgress progress;
    progress.setStatus(markup);
    // Painting comes first, so that a link created only while drawing is found as well.
    progress.hblStatus()->grab();
    EXPECT_TRUE(progress.hblStatus()->hyperlinks().empty());
    // The status reads back unchanged, so the notation may not be kept from working by cutting it
    // out of the text.
    EXPECT_EQ(progress.Status(), markup);

    // The test message refused with the same words by the server.
    CTestEmail test;
    // The same text now comes the real way, as the reply to a refused recipient, and lands in a
    // different window with its own label.
    test.start(QStringLiteral("refuse.link@example.org"), false, s_server->host(), QString(), QString());
    ASSERT_TRUE(waitFor([&] { return test.Finished(); }));
    EXPECT_FALSE(test.TestPassed());
    test.hblMessage()->resize(500, 300);
    test.hblMessage()->grab();
    EXPECT_TRUE(test.hblMessage()->hyperlinks().empty()) << test.hblMessage()->Caption().toStdString();
    // The words must still be readable; an empty label would have no links either.
    EXPECT_TRUE(test.hblMessage()->Caption().contains(QStringLiteral("Verify your account")));
}

// The letter here could not be made into a file, so it has a name and a reason but no path. The
// window must list only what will really go, name what is missing and ask before sending without
// it.
TEST_F(ComposeWindow, TheWindowListsExactlyTheFilesThatGoAndAsksBeforeLeavingOneBehind)
{
    struct Row {
        int answer;
        int arrived;
    };
    for (const Row r : {Row{7, 0}, Row{6, 1}}) {
        SCOPED_TRACE(r.answer);
        auto folder = std::make_unique<CAttachmentFolder>();
        const QString resume = folder->filePath(QStringLiteral("currículo.pdf"));
        QFile f(resume);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 prueba");
        // Closed here so that the contents are on disk before the window and the sender read the
        // file.
        f.close();
        auto attachments = std::make_shared<CAttachments>();
        attachments->Add(std::make_shared<CAttachment>(CAttachment{resume, QStringLiteral("currículo"), QString()}));
        attachments->Add(std::make_shared<CAttachment>(
            CAttachment{QString(), QStringLiteral("CartaDePresentación"), QStringLiteral("no se pudo convertir a PDF")}));
        Compose c(QStringLiteral("ana@example.com"), QStringLiteral("empresa@example.org"), attachments);
        c.view->setAttachmentFolder(std::move(folder));
        // The list shows the file's name with its ending, not the title given to the attachment,
        // because that is the name the recipient sees.
        EXPECT_EQ(c.view->txtAttachments()->text(), QStringLiteral("currículo.pdf"));
        EXPECT_FALSE(c.view->lblMissing()->isHidden());
        EXPECT_TRUE(c.view->lblMissing()->text().contains(QStringLiteral("CartaDePresentación: no se pudo convertir a PDF")));

        answers[QStringLiteral("CEmailView.missingAttachments")] = r.answer;
        requests.clear();
        const int before = s_server->count();
        c.view->sendByUser();
        // Counted directly after the call: the question comes before the send starts, which is why
        // a no leaves no progress window behind.
        EXPECT_EQ(requestsOf(QStringLiteral("CEmailView.missingAttachments")), 1);
        if (r.arrived)
            ASSERT_TRUE(waitFor([&] { return c.idle() && !c.sent.empty(); }));
        else
            settle(200);
        EXPECT_EQ(s_server->count(), before + r.arrived);
        if (r.arrived) {
            // The server's own reading of the mail is what counts: one file, under the name the
            // window listed.
            const QJsonArray files = s_server->described(before + 1).value(QStringLiteral("attachments")).toArray();
            ASSERT_EQ(files.size(), 1);
            EXPECT_EQ(files.at(0).toObject().value(QStringLiteral("filename")).toString(), QStringLiteral("currículo.pdf"));
        } else {
            EXPECT_EQ(c.view->Progress(), nullptr);
            EXPECT_TRUE(c.view->isEnabled());
        }
    }
}

TEST_F(ComposeWindow, RememberedRecipientsAreStoredWithoutATrailingNul)
{
    // An older value, stored NUL-terminated.
    RegistryStore::setText(HKEY_CURRENT_USER, GApp::RegistryRootKey(), QStringLiteral("CEmailView.efTo"),
                           QStringLiteral("viejo@example.org#otro@example.org"));
    {
        // Opening the window with a new address puts it at the head of the list, ahead of the two
        // remembered ones, which keep their order.
        Compose c(QStringLiteral("ana@example.com"), QStringLiteral("nuevo@example.org"));
        const QComboBox* combo = c.view->efTo()->cboEmail()->combo();
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, (QStringList{QStringLiteral("nuevo@example.org"), QStringLiteral("viejo@example.org"),
                                      QStringLiteral("otro@example.org")}));
        c.view->close();
    }
    // Read after the window is closed and gone. The addresses are kept in one string joined by
    // "#", and a NUL left at its end would make the comparison fail.
    const auto stored = RegistryStore::value(HKEY_CURRENT_USER, GApp::RegistryRootKey(), QStringLiteral("CEmailView.efTo"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->text, QStringLiteral("nuevo@example.org#viejo@example.org#otro@example.org"));
}

namespace {

// Types as the person does, a key at a time, where the box has its cursor.
void typeInto(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        // The line edit inserts the event's text, so the key code can be 0. The characters go in
        // at the cursor beside whatever the box already holds, which is how an address left there
        // would be noticed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

// The addresses of earlier messages are offered in the list, never left in the
// box of a new message for the next typing to be added to.
TEST_F(ComposeWindow, ANewMessageStartsWithTheRecipientItIsGivenOnly)
{
    {
        // This send leaves an address to be remembered; the window is closed and destroyed before
        // the next one opens.
        Compose first(QStringLiteral("ana@example.com"), QStringLiteral("rrhh@quimicanorte.test"));
        first.view->sendByUser();
        ASSERT_TRUE(waitFor([&] { return first.idle() && !first.sent.empty(); }));
        first.view->close();
    }
    struct Row {
        const char* row;
        QString given;
        QString shown;
    };
    // The prompt is handed over in place of a recipient and must show as an empty box, while a
    // real address is shown as given.
    const Row rows[] = {
        {"the dispatch's prompt", GString::rcString(7060), QString()},
        {"an address", QStringLiteral("empleo@quimicanorte.test"), QStringLiteral("empleo@quimicanorte.test")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        Compose second(QStringLiteral("ana@example.com"), r.given);
        QComboBox* combo = second.view->efTo()->cboEmail()->combo();
        EXPECT_EQ(second.view->efTo()->Email(), r.shown);
        EXPECT_GE(combo->findText(QStringLiteral("rrhh@quimicanorte.test")), 0) << "still offered in the list";
        // Only the empty box is typed into. The row with an address has shown all it has to.
        if (!r.shown.isEmpty())
            continue;
        typeInto(combo->lineEdit(), QStringLiteral("seleccion@quimicanorte.test"));
        // The comparison is exact: with the earlier address still in the box, the typed letters
        // would have been added to it.
        EXPECT_EQ(second.view->efTo()->Email(), QStringLiteral("seleccion@quimicanorte.test"));
        requests.clear();
        second.view->sendByUser();
        ASSERT_TRUE(waitFor([&] { return second.idle() && !second.sent.empty(); }));
        EXPECT_EQ(second.sent.front().to, QStringLiteral("seleccion@quimicanorte.test"));
        EXPECT_TRUE(requests.empty());
    }
}

// Without a keyring the password is asked at the first send and kept for the
// run, as the question says, whatever becomes of that send; only a login the
// server refuses is asked for again.
TEST_F(ComposeWindow, ATypedPasswordIsKeptForTheRunUntilTheServerRefusesIt)
{
    // A store that keeps nothing stands for a system without a keyring, so the password can only
    // come from the question or from memory.
    GSecrets::setStore(std::make_shared<CNoSecretStore>());
    const QString address = QStringLiteral("luis@example.com");
    const QString server = downServer();
    GEmail::setAccount(server, login(), QString(), true);
    GEmail::saveAccountToRegistry(address);
    // Changes only the server in the stored account. Saving the whole account again could touch
    // the password kept for the run, which is the very thing under test.
    const auto serverIs = [&](const QString& host) {
        RegistryStore::setText(HKEY_CURRENT_USER, GEmail::EmailRootKey() + QLatin1Char('\\') + GEmail::accountKeyName(address),
                               QStringLiteral("smtpServer"), host);
    };
    // The question is answered with "wrong" first and "secret" second; a third question gets no
    // answer, as if the user had cancelled it. The counter goes up only when a password is handed
    // out.
    QStringList typed{QStringLiteral("wrong"), QStringLiteral("secret")};
    int asked = 0;
    GEmail::setPasswordAsker([&](const QString&) -> std::optional<QString> {
        return asked < typed.size() ? std::optional<QString>(typed.at(asked++)) : std::nullopt;
    });
    answers[QStringLiteral("CEmailView.relay")] = 7;
    struct Step {
        const char* step;
        bool serverUp;
        int askedSoFar;
        bool arrives;
    };
    // The steps build on each other and must run in this order. The first asks and gets "wrong",
    // which outlives the failed connection; the second uses it unasked and the server refuses it;
    // the third asks again and gets "secret"; the fourth sends with that, unasked.
    const Step steps[] = {
        {"the server is down: asked, and the failure keeps it", false, 1, false},
        {"the server is up: the kept password is refused", true, 1, false},
        {"refused, it is asked again", true, 2, true},
        {"kept after it worked", true, 2, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        serverIs(s.serverUp ? s_server->host() : server);
        Compose c(address);
        const int before = s_server->count();
        c.view->sendByUser();
        ASSERT_TRUE(waitFor([&] { return c.idle() && c.sent.size() + c.errors.size() > 0; }));
        EXPECT_EQ(asked, s.askedSoFar);
        // The relay is declined throughout, so the route stays the user's own account even after a
        // failure.
        EXPECT_EQ(c.view->SendMode(), sendOwnAccount);
        EXPECT_EQ(s_server->count(), before + (s.arrives ? 1 : 0));
        EXPECT_EQ(c.sent.size(), s.arrives ? 1u : 0u);
    }
    // The asker refers to local variables of this test, so it has to go before they do. The empty
    // password replaces the one kept for this address, which would otherwise outlast the test.
    GEmail::setPasswordAsker({});
    GEmail::keepPasswordForRun(address, QString());
}

// An address whose domain has no mail servers is written wrong, and the person
// is told to check it: no other route could deliver it, so the relay is not
// offered. A name server that does not answer says nothing of the address.
TEST_F(ComposeWindow, TheRelayIsNotOfferedForADomainThatDoesNotExist)
{
    FakeNameServer nameServer;
    struct Row {
        const char* row;
        QString resolver;
        int relayAsked;
        int text;
    };
    // The row without an answer comes first, so it is still tested where the name server can't run
    // and the second row is skipped. Silence leaves the relay open as a way out; a definite "no
    // such domain" rules it out.
    const Row rows[] = {
        {"no answer", FakeNameServer::unusedLoopback().toString(), 1, 48120},
        {"no such domain", nameServer.address(), 0, 43601},
    };
    answers[QStringLiteral("CEmailView.relay")] = 7;
    QFile ini(m_dir.filePath(QStringLiteral("mail.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The original settings are kept and each row writes them anew with its own section added.
    // Appending to the file would leave the first row's resolver in place for the second.
    const QByteArray relay = ini.readAll();
    ini.close();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        if (r.text == 43601 && !nameServer.isRunning())
            GTEST_SKIP() << "no right to listen on port 53 for a name server";
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(relay + QStringLiteral("[Direct]\r\nResolvers=%1\r\n").arg(r.resolver).toUtf8());
        ini.close();
        requests.clear();
        // The sender has no stored account, so the message takes the direct route, the one that
        // looks up the recipient's domain.
        Compose c(QStringLiteral("pepe@example.com"), QStringLiteral("rrhh@nowhere.invalid"));
        c.view->sendByUser();
        ASSERT_TRUE(waitFor([&] { return c.idle() && !c.errors.empty(); }));
        settle();
        EXPECT_EQ(requestsOf(QStringLiteral("CEmailView.relay")), r.relayAsked);
        // Only the beginning is compared; a text without a %1 is simply left as it is by the
        // replacement.
        EXPECT_TRUE(c.view->Progress()->Status().startsWith(
            GString::rcString(r.text).replace(QLatin1String("%1"), QStringLiteral("nowhere.invalid"))))
            << c.view->Progress()->Status().toStdString();
        EXPECT_TRUE(c.sent.empty());
    }
}

// The message wraps to the window as a mail reader shows it: a narrow window
// gets no sideways scroll bar, tables of the résumé included; the font box
// names the message's own font.
TEST_F(ComposeWindow, TheMessageWrapsToANarrowWindowAndTheFontBoxNamesItsFont)
{
    CTextConverter worker;
    // The table's right edge lies at 8504 twips, which is 425 points or about 567 pixels at 96 per
    // inch. That is wider than the 500 pixel window below, so the table has to be narrowed for
    // display.
    worker.setAsRtf(QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Serif;}}\\paperw11906\\paperh16838\\margl1701\\margr1701"
        "\\pard\\plain\\f0\\fs22 Estimados se\\'f1ores: les env\\'edo mi curr\\'edculo para el puesto de comercial "
        "que anuncian en su p\\'e1gina, con una l\\'ednea larga que ha de partirse.\\par"
        "\\trowd\\trgaph70\\cellx2835\\cellx8504\\pard\\plain\\intbl\\f0\\fs22 2019\\cell\\pard\\plain\\intbl\\f0\\fs22 "
        "Comercial de zona en una empresa de distribuci\\'f3n de material de oficina\\cell\\row"
        "\\pard\\plain\\f0\\fs22 Un saludo\\par}"));
    const struct {
        const char* name;
        int type;
        bool html;
    } cases[] = {{"formatted", 3, true}, {"plain", 1, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QPointer<CEmailView> view = new CEmailView;
        CEmailBody body;
        // Both bodies are filled in and the type selects one: 3 shows the HTML with the letter's
        // own font, 1 the plain text, for which Arial is expected.
        body.ContentType = k.type;
        body.HtmlBody = worker.asHtml();
        body.AsciiBody = worker.AsAnsi();
        view->Display(std::make_shared<CAttachments>(), QStringLiteral("empresa@example.org"),
                      QStringLiteral("ana@example.com"), QStringLiteral("Candidatura"), body,
                      QStringLiteral("Enviar"), QString());
        view->resize(500, 600);
        QApplication::processEvents();
        TxTextControl* message = view->txView();
        // Makes sure the window really became narrow, since the checks that follow would prove
        // little in a wide one.
        ASSERT_LT(message->viewport()->width(), 500);
        // One pixel is allowed for rounding, as the document's width is a fraction and the
        // viewport's a whole number.
        EXPECT_LE(message->document()->size().width(), message->viewport()->width() + 1);
        EXPECT_FALSE(message->horizontalScrollBar()->isVisible());
        auto* font = view->findChild<QComboBox*>(QStringLiteral("font"));
        ASSERT_TRUE(font);
        EXPECT_EQ(font->currentText(), k.html ? QStringLiteral("DejaVu Serif") : QStringLiteral("Arial"));
        EXPECT_NE(font->currentText(), QStringLiteral("Sans Serif"));
        // Fitting the text to the window changes the document, but it must not count as typing, or
        // closing would bring up a question.
        EXPECT_FALSE(view->HasTypedChanges());
        if (k.html) {
            // What is sent keeps the tables' widths.
            TxTextControl page;
            // As in the earlier test of what is sent, a separate page gives the HTML to compare
            // with, free of the narrowing done for the screen.
            GTxText::initText(&page);
            page.load(body.HtmlBody, ETextFormat::Html, false);
            const int before = s_server->count();
            view->sendByUser();
            ASSERT_TRUE(waitFor([&] { return view->isEnabled() && view->Progress() && view->Progress()->CloseEnabled(); }));
            ASSERT_EQ(s_server->count(), before + 1);
            const QString sent = view->Message().HtmlBody();
            const QString kept = HtmlWriter::mailBody(page.document());
            // The match is not greedy, so it ends at the first closing tag and takes one table's
            // column widths. The check that it isn't empty matters because contains() is true for
            // an empty string.
            static const QRegularExpression columns(QStringLiteral("<colgroup>.*?</colgroup>"));
            const QString widths = columns.match(kept).captured(0);
            ASSERT_FALSE(widths.isEmpty()) << kept.toStdString();
            EXPECT_TRUE(sent.contains(widths)) << sent.toStdString();
        }
        delete view.data();
    }
}

// A letter that opens with an empty paragraph in the toolkit's font before its
// letterhead: the caret starts on its first words, and the font box names their font.
TEST_F(ComposeWindow, TheCaretStartsOnTheLettersWordsAndTheBoxNamesTheirFont)
{
    CTextConverter worker;
    // RTF writes accented letters as escapes, and Latin-1 turns each byte into exactly one
    // character, so the file reaches the converter unaltered.
    worker.setAsRtf(QString::fromLatin1(
        TestFiles::read(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/theme-golden/cruz-cover/expected.rtf"))));
    QPointer<CEmailView> view = new CEmailView;
    CEmailBody body;
    body.ContentType = 3;
    body.HtmlBody = worker.asHtml();
    view->Display(std::make_shared<CAttachments>(), QStringLiteral("empresa@example.org"),
                  QStringLiteral("ana@example.com"), QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"),
                  QString());
    QApplication::processEvents();
    TxTextControl* message = view->txView();
    // Nobody has clicked or typed yet, so this is where the window itself has put the caret.
    const QTextCursor caret = message->textCursor();
    EXPECT_FALSE(caret.block().text().trimmed().isEmpty());
    // value(0) gives an empty string for an empty list where at(0) would not be allowed, and the
    // next check turns that case into a plain failure.
    const QString family = message->caretFormat(caret).fontFamilies().toStringList().value(0);
    EXPECT_FALSE(family.isEmpty());
    EXPECT_EQ(view->findChild<QComboBox*>(QStringLiteral("font"))->currentText(), family);
    EXPECT_NE(family, QStringLiteral("Sans Serif"));
    // Moving the caret at the start must not count as a change by the user.
    EXPECT_FALSE(view->HasTypedChanges());
    delete view.data();
}
