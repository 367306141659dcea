/*
 * Checks how mail accounts are typed in, tested, stored and used, along with the warning about a
 * missing login and the ways to reach support. Several tests fill in a UEmailSettings page and
 * press its test button, which opens a modal window, sends a mail to the local server and stores
 * the account only if that passed. That call blocks, so closeTestWhenDone() has to be started
 * before it. Results are read from the page, from GEmail's current account, from the settings file
 * and keyring, and from the server. In the fixture's answers map 6 stands for yes, 7 for no and 2
 * for cancel.
 */
#include "MailUiFixture.h"

#include "core/GString.h"
#include "OwnDesktopAssociations.h"
#include "TestFiles.h"
#include "mail/CDebugInfoSender.h"
#include "mail/CDefaultEmailSender.h"
#include "mail/CEmailProgress.h"
#include "mail/CNoAuthConflictAlerter.h"
#include "mail/CTestEmail.h"
#include "mail/UEmailSettings.h"
#include "core/registry/RegistryStore.h"
#include "mail/CAttachments.h"
#include "mail/CEmailView.h"
#include "platform/secrets/CNoSecretStore.h"

#include <QApplication>
#include <QClipboard>
#include <QUrl>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QListWidget>
#include "controls/HyperLabel.h"
#include "platform/mailer/IMailSender.h"

namespace {

// A missing or unreadable file gives no bytes, so a check that something is absent also passes
// when no settings file exists yet.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Closes the test window once its send has ended.
void closeTestWhenDone()
{
    // The timer has no parent and outlives this function. It ticks every 50 ms in the event loop
    // of the modal window and deletes itself after closing one window, so it is started once for
    // each test click; one without a window to close would stay and shut a later one.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        // With no modal window, or one of another type, the cast gives null and the timer waits
        // for its next tick.
        auto* test = qobject_cast<CTestEmail*>(QApplication::activeModalWidget());
        if (test && test->Finished()) {
            test->cmdClose()->click();
            timer->deleteLater();
        }
    });
    timer->start(50);
}

} // namespace

using MailSettings = MailUiTest;

// With the tick off the button works whatever the boxes hold. With it on, server, user and
// password must all be filled, and a server of a single blank counts as empty.
TEST_F(MailSettings, TheTestButtonNeedsTheWholeLoginOnlyWhenTicked)
{
    UEmailSettings page;
    page.Create();
    page.setEmailAddress(QStringLiteral("nuevo@example.com"));
    // An address never seen: empty boxes, no tick, and nothing written.
    EXPECT_TRUE(page.SMTPServer().isEmpty());
    EXPECT_FALSE(page.chkAuthentication()->isChecked());
    EXPECT_FALSE(fileBytes(m_registry.path()).contains("nuevo"));
    struct Row {
        bool tick;
        const char* server;
        const char* user;
        const char* password;
        bool enabled;
    };
    const Row rows[] = {
        {false, "", "", "", true},
        {true, "", "", "", false},
        {true, "smtp.example.com", "ana", "", false},
        {true, "smtp.example.com", "", "x", false},
        {true, " ", "ana", "x", false},
        {true, "smtp.example.com", "ana", "x", true},
        {false, "smtp.example.com", "ana", "", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.tick << r.server << "/" << r.user << "/" << r.password);
        // Without the tick the user box is disabled, but setText() fills it all the same, so the
        // last row can hold a user name that is not in use.
        page.chkAuthentication()->setChecked(r.tick);
        page.txtSMTP()->setText(QString::fromUtf8(r.server));
        page.txtUserName()->setText(QString::fromUtf8(r.user));
        page.txtPassword()->setText(QString::fromUtf8(r.password));
        EXPECT_EQ(page.cmdTestEmail()->isEnabled(), r.enabled);
        EXPECT_EQ(page.txtUserName()->isEnabled(), r.tick);
    }
}

// Takes one account through its life: a failed test, a passed one, reading it back in a new page
// and removing its login.
TEST_F(MailSettings, APassedTestStoresTheAccountWithThePasswordOnlyInTheKeyring)
{
    const QString address = QStringLiteral("luis@example.com");
    UEmailSettings page;
    page.Create();
    page.setEmailAddress(address);
    int passed = 0;
    // Counts the signal, so a second emission for one test would show as 2.
    QObject::connect(&page, &UEmailSettings::TestPassed, [&] { ++passed; });

    // A failed test stores nothing.
    page.txtSMTP()->setText(s_server->host());
    page.chkAuthentication()->setChecked(true);
    page.txtUserName()->setText(login());
    page.txtPassword()->setText(QStringLiteral("mala-clave"));
    closeTestWhenDone();
    // Returns only when the test window has been closed, so the results can be checked on the next
    // line.
    page.cmdTestEmail_Click();
    EXPECT_EQ(passed, 0);
    EXPECT_FALSE(fileBytes(m_registry.path()).contains("luis"));
    EXPECT_FALSE(GEmail::hasAuthorization(address));

    // Taken after the failed try, so that only the second test is counted.
    const int before = s_server->count();
    page.txtPassword()->setText(QStringLiteral("secret"));
    closeTestWhenDone();
    page.cmdTestEmail_Click();
    EXPECT_EQ(passed, 1);
    ASSERT_EQ(s_server->count(), before + 1);
    // The test message goes from the address to itself on the account's server.
    const QJsonObject headers = s_server->described(before + 1).value(QStringLiteral("headers")).toObject();
    EXPECT_EQ(headers.value(QStringLiteral("X-Envelope-From")).toString(), address);
    EXPECT_EQ(headers.value(QStringLiteral("X-Envelope-To")).toString(), address);
    EXPECT_EQ(headers.value(QStringLiteral("X-Was-Auth")).toString(), QStringLiteral("yes"));
    EXPECT_EQ(headers.value(QStringLiteral("Subject")).toString(), GString::rcString(40038));
    // The password typed for the test must not stay behind in GEmail's current account, which is
    // shared by all mail code.
    EXPECT_TRUE(GEmail::Password().isEmpty());

    // Stored: the password in the keyring, never in the settings file.
    const QByteArray registry = fileBytes(m_registry.path());
    EXPECT_TRUE(registry.contains("luis@example.com"));
    EXPECT_FALSE(registry.contains("secret"));
    // The keyring entry is named by "smtp:" and the address, so each address has a password of its
    // own.
    EXPECT_EQ(m_keyring->entries.value(QStringLiteral("smtp:luis@example.com")), QStringLiteral("secret"));

    // Read back by a new page.
    UEmailSettings again;
    again.Create();
    // Written in capitals to show that the account is found whatever the case of the address.
    again.setEmailAddress(QStringLiteral("LUIS@example.com"));
    EXPECT_EQ(again.SMTPServer(), s_server->host());
    EXPECT_EQ(again.user(), login());
    EXPECT_EQ(again.Password(), QStringLiteral("secret"));
    EXPECT_TRUE(again.chkAuthentication()->isChecked());

    // Untick and save: no login remains.
    again.chkAuthentication()->setChecked(false);
    // Saves directly, without a test; along with the login the password has to leave the keyring.
    again.saveEmailAccount();
    EXPECT_FALSE(GEmail::hasAuthorization(address));
    EXPECT_FALSE(m_keyring->entries.contains(QStringLiteral("smtp:luis@example.com")));
}

// Goes through the alert twice: first raised by GEmail with a faked answer, then as a real dialog
// whose button is clicked.
TEST_F(MailSettings, AGmailAddressWithoutLoginRaisesTheAlertPresetForGmail)
{
    // Makes the alerter known to GEmail, which keeps it globally until the base TearDown() sets it
    // to null.
    CNoAuthConflictAlerter::install();
    answers[QStringLiteral("CNoAuthConflictAlerter")] = 1;
    // The mixed capitals show that the domain is recognised in any case, while the message repeats
    // the address as it was typed.
    GEmail::checkForConflicts(QStringLiteral("pepe@GMail.com"));
    ASSERT_EQ(requestsOf(QStringLiteral("CNoAuthConflictAlerter")), 1);
    const auto& r = requests.back();
    EXPECT_EQ(r.caption, GString::rcString(40092));
    EXPECT_TRUE(r.text.contains(QStringLiteral("Gmail")));
    EXPECT_TRUE(r.text.contains(QStringLiteral("pepe@GMail.com")));
    // "Save" without a passed test stores nothing.
    EXPECT_FALSE(fileBytes(m_registry.path()).contains("pepe"));
    // An address with a login raises nothing.
    saveAccount(QStringLiteral("ana@gmail.com"), QStringLiteral("ana"), QStringLiteral("x"));
    // Emptied so that the count below concerns the next call alone. The reference r points into
    // this vector and must not be used from here on.
    requests.clear();
    GEmail::checkForConflicts(QStringLiteral("ana@gmail.com"));
    EXPECT_EQ(requestsOf(QStringLiteral("CNoAuthConflictAlerter")), 0);

    CNoAuthConflictAlerter dialog;
    // Fills the form before the dialog is shown: the server comes from the preset, the address
    // becomes the user name and the login is ticked.
    dialog.prepare(QStringLiteral("pepe@gmail.com"), GEmail::Gmail);
    EXPECT_EQ(dialog.settings()->SMTPServer(), GEmail::presetForGmail(QString()).SMTPServer);
    EXPECT_EQ(dialog.settings()->user(), QStringLiteral("pepe@gmail.com"));
    EXPECT_TRUE(dialog.settings()->chkAuthentication()->isChecked());
    // Ignoring asks first; "no" keeps the dialog open.
    answers[QStringLiteral("CNoAuthConflictAlerter.ignore")] = 7;
    dialog.show();
    // The click asks through the hook and gets the answer set above: 7 leaves the dialog open, and
    // 6 further down closes it.
    dialog.cmdIgnore()->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().kind, QStringLiteral("CNoAuthConflictAlerter.ignore"));
    EXPECT_EQ(requests.back().defaultAnswer, 7); // Enter keeps what was typed
    answers[QStringLiteral("CNoAuthConflictAlerter.ignore")] = 6;
    dialog.cmdIgnore()->click();
    EXPECT_FALSE(dialog.isVisible());
}

// Covers the layout of the report text for the clipboard, the mailto address of the mail program
// command, and the sending of the report after a question.
TEST_F(MailSettings, SupportReportTextFormAndMailProgram)
{
    const QString text = GDebugInfoSender::clipboardText(550, QStringLiteral("Rechazado"), QStringLiteral("Ana\r\n\r\nInforme"),
                                                         QStringLiteral("ISO"));
    // The report follows its line of dashes without a line end, so the text there reads
    // "----------------Ana".
    EXPECT_EQ(text, QStringLiteral("--------------------\r\nNúmero de error: 550\r\nDescripción del error: Rechazado\r\n"
                                   "----------------Ana\r\n\r\nInforme\r\n-----------------\r\nISO"));
    CDefaultEmailSender program;
    program.Create(QStringLiteral("soporte@example.com"));
    EXPECT_EQ(program.Url(), QStringLiteral("mailto:soporte@example.com"));

    // The report is shown and sent only after a yes, through the relay, whatever the flag.
    GDebugInfoSender::setUserSource([] { return std::pair{QStringLiteral("Ana Gil"), QStringLiteral("ana@example.com")}; });
    // The no comes first, so that a mail sent in spite of it cannot be mistaken for the one sent
    // after the yes.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        answers[QStringLiteral("CDebugInfoSender")] = answer;
        requests.clear();
        const int before = s_server->count();
        CDebugInfoSender sender;
        sender.Create(false);
        sender.exe();
        ASSERT_EQ(requestsOf(QStringLiteral("CDebugInfoSender")), 1);
        EXPECT_TRUE(requests.front().text.contains(QStringLiteral("Ana Gil")));
        if (answer == 6) {
            // The test holds no compose window whose state it could watch here, so it waits for
            // the server's count.
            ASSERT_TRUE(waitFor([&] { return s_server->count() == before + 1; }));
            const QJsonObject headers = s_server->described(before + 1).value(QStringLiteral("headers")).toObject();
            // The subject ends in the user's name and address, each set off by two blanks, as
            // given by the user source above.
            EXPECT_EQ(headers.value(QStringLiteral("Subject")).toString(),
                      GString::rcString(8172) + QStringLiteral("  Ana Gil  ana@example.com"));
            EXPECT_EQ(headers.value(QStringLiteral("Reply-To")).toString(), QStringLiteral("ana@example.com"));
        } else {
            // Nothing signals that no mail is coming, so one gets time to arrive before the count
            // is compared.
            settle();
            EXPECT_EQ(s_server->count(), before);
        }
    }
    settle();
    // The source is global and would otherwise still name this user in later tests.
    GDebugInfoSender::setUserSource({});
    // The progress windows of the reports are held by no variable here and could stay open into
    // later tests, so they are found among the top-level widgets by their object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CEmailProgress"))
            w->close();
}

// Follows an account where no secret store is available: all but the password is saved, the
// password is asked for at the first send, and it is then kept in memory for further sends.
TEST_F(MailSettings, WithoutAKeyringThePasswordIsAskedForAtTheSendAndKeptForTheRun)
{
    // Takes the place of the keyring in memory that SetUp() installed, and has to do so before a
    // page is made. TearDown() resets the store.
    GSecrets::setStore(std::make_shared<CNoSecretStore>());
    const QString address = QStringLiteral("luis@example.com");
    {
        // The page lives in a block of its own, so that the one made further down has to read the
        // account from storage.
        UEmailSettings page;
        page.Create();
        page.setEmailAddress(address);
        // The page says so before anything is saved.
        EXPECT_FALSE(page.findChild<QLabel*>(QStringLiteral("lblKeyring"))->isHidden());
        page.txtSMTP()->setText(s_server->host());
        page.chkAuthentication()->setChecked(true);
        page.txtUserName()->setText(login());
        page.txtPassword()->setText(QStringLiteral("secret"));
        closeTestWhenDone();
        page.cmdTestEmail_Click();
        // Saved, and told that the password was not.
        ASSERT_EQ(requestsOf(QStringLiteral("UEmailSettings.passwordNotKept")), 1);
        EXPECT_EQ(requests.back().text, GString::rcString(48108));
    }
    // No settings file at all also means that no password was written.
    EXPECT_TRUE(m_registry.path().isEmpty() || !fileBytes(m_registry.path()).contains("secret"));

    // A new run: the login is still ticked, the password box empty.
    GEmail::keepPasswordForRun(address, QString());
    // The empty password above drops the one kept in memory, so what this page shows can come from
    // storage alone.
    UEmailSettings again;
    again.Create();
    again.setEmailAddress(address);
    EXPECT_TRUE(again.chkAuthentication()->isChecked());
    EXPECT_EQ(again.user(), login());
    EXPECT_TRUE(again.Password().isEmpty());

    // The window asking for it names the account's user and server, not the sender's address.
    const QString prompt = GEmail::passwordPrompt(address);
    EXPECT_TRUE(prompt.contains(login())) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(s_server->host())) << prompt.toStdString();
    if (login() != address)
        EXPECT_FALSE(prompt.contains(address)) << prompt.toStdString();
    // An address with no account saved is named by itself.
    EXPECT_TRUE(GEmail::passwordPrompt(QStringLiteral("otra@example.com")).contains(QStringLiteral("otra@example.com")));

    // The send keeps its route and asks for the password, once in the run.
    int asked = 0;
    // An optional tells a refusal, which has no value, from a typed password. The asker captures
    // it by reference, so resetting it further down changes the answer.
    std::optional<QString> typed = QStringLiteral("secret");
    GEmail::setPasswordAsker([&](const QString& a) {
        ++asked;
        EXPECT_EQ(a, address);
        return typed;
    });
    // The first round raises asked to 1; the second must leave it at 1, as the password is kept
    // after it was given once.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        auto view = std::make_unique<CEmailView>();
        CEmailBody body;
        body.ContentType = 1;
        body.AsciiBody = QStringLiteral("Hola");
        view->Display(std::make_shared<CAttachments>(), QStringLiteral("empresa@example.org"), address,
                      QStringLiteral("Candidatura"), body, QStringLiteral("Enviar"), QString());
        int sent = 0;
        QObject::connect(view.get(), &CEmailView::SentEmail, [&] { ++sent; });
        const int before = s_server->count();
        view->sendByUser();
        ASSERT_TRUE(waitFor([&] { return sent == 1 && view->isEnabled(); }));
        // The missing password does not push the mail over to the relay: the account still has its
        // server and login.
        EXPECT_EQ(view->SendMode(), sendOwnAccount);
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(s_server->count(), before + 1);
        EXPECT_EQ(s_server->described(before + 1).value(QStringLiteral("headers")).toObject()
                      .value(QStringLiteral("X-Was-Auth")).toString(), QStringLiteral("yes"));
    }

    // Refusing to give it sends nothing and keeps the message.
    GEmail::keepPasswordForRun(address, QString());
    // From here the asker refuses. The kept password had to be dropped just before, or the send
    // would use it and not ask.
    typed.reset();
    auto view = std::make_unique<CEmailView>();
    view->Display(std::make_shared<CAttachments>(), QStringLiteral("empresa@example.org"), address,
                  QStringLiteral("Candidatura"), CEmailBody{QStringLiteral("Hola"), QString(), 1}, QStringLiteral("Enviar"),
                  QString());
    const int before = s_server->count();
    view->sendByUser();
    settle();
    EXPECT_EQ(s_server->count(), before);
    // The window is usable again, so the message is still there for another try.
    EXPECT_TRUE(view->isEnabled());
    EXPECT_EQ(view->Progress()->Status(), GString::rcString(43634));
    // The asker refers to local variables of this test and has to be removed before they go out of
    // scope.
    GEmail::setPasswordAsker({});
}

// The login stays unticked, so the saved account has a server and no user. The test still has to
// go to that server, and routeFor() has to choose the own account and not the relay.
TEST_F(MailSettings, AServerWithoutALoginIsUsedByTheTestAndByTheSend)
{
    const QString address = QStringLiteral("eva@example.com");
    UEmailSettings page;
    page.Create();
    page.setEmailAddress(address);
    page.txtSMTP()->setText(s_server->host());
    const int before = s_server->count();
    closeTestWhenDone();
    page.cmdTestEmail_Click();
    ASSERT_EQ(s_server->count(), before + 1);
    EXPECT_EQ(s_server->described(before + 1).value(QStringLiteral("headers")).toObject()
                  .value(QStringLiteral("X-Was-Auth")).toString(), QStringLiteral("no"));
    EXPECT_EQ(CEmailView::routeFor(address), sendOwnAccount);
}

// Leaves the page by switching tabs and answers the question in three ways: 7 drops the typed
// server, 2 goes back to the page with it, and 6 runs the test and stores the account once that
// has passed.
TEST_F(MailSettings, LeavingThePageWithUntestedChangesAsksFirst)
{
    const QString address = QStringLiteral("marta@example.com");
    struct Row {
        const char* row;
        int answer;
        bool stored;
        bool backOnThePage;
        bool kept;  // the typed server still in the box
    };
    const Row rows[] = {
        {"discard", 7, false, false, false},
        {"stay", 2, false, true, true},
        {"test and save", 6, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // Each row uses the same address, so a server stored earlier is removed first; otherwise
        // typing that server again might not count as a change.
        RegistryStore::removeValue(HKEY_CURRENT_USER, GEmail::EmailRootKey() + QStringLiteral("\\marta@example.com"),
                                   QStringLiteral("smtpServer"));
        QTabWidget tabs;
        // The tab widget takes ownership of the page, so the pointer is good for as long as tabs
        // lives.
        auto* page = new UEmailSettings;
        tabs.addTab(page, QStringLiteral("Correo"));
        tabs.addTab(new QWidget, QStringLiteral("Otra"));
        page->Create();
        page->setEmailAddress(address);
        tabs.show();
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lblSaveNote"))->text(), GString::rcString(48117));
        page->txtSMTP()->setText(s_server->host());
        EXPECT_TRUE(page->hasUntestedChanges());
        answers[QStringLiteral("UEmailSettings.leave")] = r.answer;
        requests.clear();
        // Only the answer 6 opens the test window. A timer started for the other rows would find
        // nothing to close and stay behind.
        if (r.answer == 6)
            closeTestWhenDone();
        tabs.setCurrentIndex(1);
        settle(200);
        ASSERT_EQ(requestsOf(QStringLiteral("UEmailSettings.leave")), 1);
        // Loads the stored account into GEmail's current one, so that the next line looks at the
        // registry and not at the page.
        GEmail::readAccountFromRegistry(address);
        EXPECT_EQ(GEmail::SMTPServer() == s_server->host(), r.stored);
        EXPECT_EQ(tabs.currentWidget() == page, r.backOnThePage);
        EXPECT_EQ(page->SMTPServer() == s_server->host(), r.kept);
        // Dropping the change and storing it both leave nothing untested; only staying on the page
        // keeps it.
        EXPECT_EQ(page->hasUntestedChanges(), r.answer == 2);

        // Closing the window with changes still there asks too; "Cancelar" keeps it open.
        if (r.answer == 2) {
            requests.clear();
            tabs.close();
            EXPECT_EQ(requestsOf(QStringLiteral("UEmailSettings.leave")), 1);
            EXPECT_TRUE(tabs.isVisible());
            // A no now lets the window close, with the change dropped.
            answers[QStringLiteral("UEmailSettings.leave")] = 7;
            tabs.close();
            EXPECT_FALSE(tabs.isVisible());
        }
    }
}

// Without a mail program the desktop takes a mail address and nothing comes of
// it: "Servicio de atención al cliente" shows the address and offers to copy it.
TEST_F(MailSettings, CustomerServiceWithoutAMailProgramShowsTheAddressToCopy)
{
    const OwnDesktopAssociations own;
    // The desktop finds programs by their .desktop files under XDG_DATA_HOME and the chosen ones
    // in mimeapps.list under XDG_CONFIG_HOME. Writing both files makes a mail program appear, and
    // deleting them takes it away.
    const QString mailProgram = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/correo.desktop");
    const QString defaults = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/mimeapps.list");
    struct Row {
        const char* row;
        bool program;
        int answer;
        bool copied;
    };
    // The row with a program stands last because its files stay until the end of the test and
    // would be found by any row after it.
    const Row rows[] = {
        {"no mail program, copied", false, 6, true},
        {"no mail program, not copied", false, 7, false},
        {"a mail program", true, 6, false},
    };
    const QString address = QStringLiteral("atencion.cliente@pondril.example");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        if (r.program) {
            ASSERT_TRUE(TestFiles::write(mailProgram, "[Desktop Entry]\nName=Correo\nExec=correo %u\nMimeType=x-scheme-handler/mailto;\n"));
            ASSERT_TRUE(TestFiles::write(defaults, "[Default Applications]\nx-scheme-handler/mailto=correo.desktop;\n"));
        }
        // A known text, so that a clipboard left alone can be told from one that received the
        // address.
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        // The list of opened addresses is shared, so it is emptied for each row like the requests.
        TestSupport::openedUrls().clear();
        requests.clear();
        answers[QStringLiteral("CDefaultEmailSender.noMailProgram")] = r.answer;
        CDefaultEmailSender command;
        command.Create(address);
        command.exe();
        if (r.program) {
            // With a mail program the address is opened once and nothing is asked; the 6 prepared
            // for this row goes unused and the clipboard keeps its text.
            EXPECT_TRUE(requests.empty());
            ASSERT_EQ(TestSupport::openedUrls().size(), 1u);
            EXPECT_EQ(TestSupport::openedUrls().front(), QUrl(QStringLiteral("mailto:") + address));
        } else {
            ASSERT_EQ(requestsOf(QStringLiteral("CDefaultEmailSender.noMailProgram")), 1);
            EXPECT_TRUE(requests.front().text.contains(address));
            EXPECT_TRUE(TestSupport::openedUrls().empty());
        }
        EXPECT_EQ(QApplication::clipboard()->text(), r.copied ? address : QStringLiteral("antes"));
    }
    // Both files go, so that no later test finds this mail program.
    QFile::remove(mailProgram);
    QFile::remove(defaults);
}

// The test tells whether a server answered: a port nobody listens on is named with its
// address, a refused address is named as the one the test goes to (the page has no
// "Para"), and the steps end on how the send ended, never on "Envío terminado" after a
// failure.
TEST_F(MailSettings, TheTestSaysWhoAnsweredAndEndsItsStepsOnTheOutcome)
{
    // Listens on a free port chosen by the system and closes it again, which gives a port number
    // that nobody is listening on.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closedPort = QString::number(probe.serverPort());
    probe.close();
    // The string holds the names of the steps separated by "#", and the enumerator serves as the
    // index. value() gives an empty text for an index past the end, where operator[] would not be
    // allowed.
    const QString finished = GString::rcString(40056).split(QLatin1Char('#')).value(IMailSender::Finished);
    struct Row {
        const char* row;
        QString server;
        QString password;
        int heading;          // 0: passed
        QStringList named;    // what the message names
        // Applies to the rows that leave out the last field; only the row with the refused address
        // sets its own.
        QString address = QStringLiteral("luis@example.com");
    };
    // The two refusals share heading 40150, since a server answered in both. The first row has
    // 48190, as nobody did.
    const Row rows[] = {
        {"nobody on the port", QStringLiteral("127.0.0.1:") + closedPort, QStringLiteral("secret"), 48190,
         {QStringLiteral("127.0.0.1"), closedPort}},
        {"the server refuses the login", s_server->host(), QStringLiteral("mala-clave"), 40150, {}},
        {"the server refuses the address", s_server->host(), QStringLiteral("secret"), 40150,
         {GString::rcString(48154).replace(QLatin1String("%1"), QStringLiteral("refuse.luis@example.com"))},
         QStringLiteral("refuse.luis@example.com")},
        {"passed", s_server->host(), QStringLiteral("secret"), 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        // The window is used without the settings page and its blocking call, so waitFor() can
        // watch it and no closing timer is needed.
        CTestEmail test;
        test.start(r.address, true, r.server, login(), r.password);
        ASSERT_TRUE(waitFor([&] { return test.Finished(); }));
        EXPECT_EQ(test.TestPassed(), r.heading == 0);
        // The heading strings are divided by "[]"; section() with -1 takes what follows the last
        // one, or the whole string if there is none.
        const QString caption = test.hblMessage()->Caption();
        // The heading's second line: "the server answered" or "could not be sent".
        if (r.heading != 0)
            EXPECT_TRUE(caption.contains(GString::rcString(r.heading).section(QStringLiteral("[]"), -1)))
                << caption.toStdString();
        // Where nobody listened, the text for a server that answered must be absent as well;
        // finding the right heading alone would not show that.
        if (r.heading == 48190)
            EXPECT_FALSE(caption.contains(GString::rcString(40150).section(QStringLiteral("[]"), -1)));
        for (const QString& name : r.named)
            EXPECT_TRUE(caption.contains(name)) << caption.toStdString();
        EXPECT_FALSE(caption.contains(QStringLiteral("«Para»"))) << caption.toStdString();
        QStringList steps;
        // Blanks around an entry are dropped, so the comparison rests on its "· " mark and its
        // words.
        for (int i = 0; i < test.lstEvents()->count(); ++i)
            steps << test.lstEvents()->item(i)->text().trimmed();
        ASSERT_FALSE(steps.isEmpty());
        // After a pass the finished step is listed exactly once. After a failure it must not
        // appear at all, not even before the last entry.
        EXPECT_EQ(steps.count(QStringLiteral("· ") + finished), r.heading == 0 ? 1 : 0) << steps.join(u'|').toStdString();
        // The last entry is the finished step after a pass and string 48191 after a failure,
        // whichever of the three failures it was.
        EXPECT_EQ(steps.last(), QStringLiteral("· ") + (r.heading == 0 ? finished : GString::rcString(48191)))
            << steps.join(u'|').toStdString();
    }
}
