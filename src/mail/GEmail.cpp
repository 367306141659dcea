/*
 * Holds one current mail account for the whole process and provides the senders, password prompts
 * and login alerts around it. An account is loaded from and saved to two places: server and user
 * in the registry, the password in the secret store. The replaceable parts, such as the alerter
 * and the password asker, sit in function-local statics and apply until they are set again.
 * makeFallBackSender starts from makeDefaultSender and adds a relay described in the deployment
 * file. Loading an address, which hasAuthorization and checkForConflicts also do, overwrites the
 * shared account, so callers must take what they need before the next load.
 */
#include "mail/GEmail.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "mail/CNoAuthConflictAlerter.h"
#include "platform/ini/ProfileFile.h"
#include "platform/mailer/CMailError.h"
#include "platform/mailer/CMailMessage.h"
#include "platform/mailer/CMailSender.h"
#include "platform/mailer/CUnavailableMailSender.h"
#include "core/registry/RegistryStore.h"
#include "platform/secrets/GSecrets.h"
#include "platform/secrets/ISecretStore.h"
#include "services/GApp.h"
#include "services/GHyperMessageBox.h"
#include "wizard/CContactPage.h"
#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

const char* const kGEmailModule = "GEmail";
const QString kServerValue = QStringLiteral("smtpServer");
const QString kUserValue = QStringLiteral("smtpUser");
const QString kPasswordValue = QStringLiteral("smtpPassword");

// The providers' outgoing servers (STARTTLS on 587) and mail domains.
const QString kGmailServer = QStringLiteral("smtp.gmail.com:587");
const QString kGmailDomain = QStringLiteral("@GMAIL.COM");
const QString kHotmailServer = QStringLiteral("smtp-mail.outlook.com:587");
const QString kHotmailDomain = QStringLiteral("@HOTMAIL.COM");

enum EmailStrings {
    RelayNotConfiguredText = 43609,
    PreviousErrorText = 43610,
    NoAuthCaption = 43620,
    NoAuthText = 43621,
    DetailText = 48101,
    PasswordCaption = 48110,
    PasswordPrompt = 48111,
    PasswordPromptUser = 49815,
    PasswordPromptUserAndServer = 49816,
};

struct Account {
    QString server;
    QString user;
    QString password;
};

// Getters, setters and loading all work on this one object through the reference. It is created on
// first use and starts empty.
Account& current()
{
    static Account account;
    return account;
}

GEmail::NoAuthAlerter& alerter()
{
    static GEmail::NoAuthAlerter a;
    return a;
}

// Passwords without a keyring: for this run only, by normalised address.
QHash<QString, QString>& runPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

GEmail::PasswordAsker& passwordAsker()
{
    static GEmail::PasswordAsker asker;
    return asker;
}

QString& deploymentFileOverride()
{
    static QString path;
    return path;
}

std::function<void(IMailSender&)>& senderConfigurer()
{
    static std::function<void(IMailSender&)> configure;
    return configure;
}

QString secretKey(const QString& address)
{
    return QStringLiteral("smtp:") + GEmail::normalizedAddress(address);
}

QString accountKey(const QString& address)
{
    return GEmail::EmailRootKey() + QLatin1Char('\\') + GEmail::accountKeyName(address);
}

// The deployment file: the user's own first, then the one beside the program.
QString deploymentFile()
{
    // An override is returned without checking that the file exists, so it also prevents the
    // search of the usual places.
    if (!deploymentFileOverride().isEmpty())
        return deploymentFileOverride();
    const QStringList candidates{
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/brandelmosquin/mail.ini"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/mail.ini"),
    };
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

// A missing file, a missing key and a blank value all come back as an empty string, so callers
// need only one test. The file is located anew at each call.
QString deployed(const QString& section, const QString& key)
{
    const QString file = deploymentFile();
    if (file.isEmpty())
        return QString();
    return ProfileFile::read(file, section, key).value_or(QString()).trimmed();
}

} // namespace

namespace GEmail {

QString SMTPServer() { return current().server; }
void setSMTPServer(const QString& value) { current().server = value; }
QString UserName() { return current().user; }
void setUserName(const QString& value) { current().user = value; }
QString Password() { return current().password; }
void setPassword(const QString& value) { current().password = value; }
void forgetPassword() { current().password.clear(); }

// Without a login, user and password are both emptied whatever was passed in. The password is not
// trimmed, as blanks can belong to it.
void setAccount(const QString& server, const QString& user, const QString& password, bool needsLogin)
{
    current().server = server.trimmed();
    current().user = needsLogin ? user.trimmed() : QString();
    current().password = needsLogin ? password : QString();
}

bool SMTPServerDefined()
{
    return !current().server.isEmpty();
}

QString EmailRootKey()
{
    return GApp::RegistryRootKey() + QStringLiteral("\\Email");
}

QString normalizedAddress(const QString& address)
{
    return address.trimmed().toLower();
}

// Encoding makes the address a single key component: a backslash, which would open a subkey,
// becomes "%5C". The characters "@.+_-" stay as they are, so ordinary addresses remain readable.
QString accountKeyName(const QString& address)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(normalizedAddress(address), "@.+_-"));
}

void readAccountFromRegistry(const QString& address)
{
    guarded(kGEmailModule, "readAccountFromRegistry", [&] {
        const QString key = accountKey(address);
        // The account is put together aside and assigned whole, so nothing of the previously
        // loaded address remains and an exception during a read leaves the old one in place.
        Account account;
        account.server = RegistryStore::text(HKEY_CURRENT_USER, key, kServerValue).value_or(QString()).trimmed();
        account.user = RegistryStore::text(HKEY_CURRENT_USER, key, kUserValue).value_or(QString()).trimmed();
        // A password is looked up only when a user is stored. The secret store comes first, and
        // the one kept for this run steps in when that gives nothing.
        if (!account.user.isEmpty()) {
            account.password = GSecrets::store().read(secretKey(address)).value_or(QString());
            if (account.password.isEmpty())
                account.password = runPasswords().value(GEmail::normalizedAddress(address));
        }
        current() = account;
    });
}

// The result tells about the password as well as the settings: server and user are already written
// when the secret store is asked, so false can follow a partly completed save.
bool saveAccountToRegistry(const QString& address)
{
    return guarded(kGEmailModule, "saveAccountToRegistry", false, [&] {
        const QString key = accountKey(address);
        RegistryStore::createKey(HKEY_CURRENT_USER, key);
        RegistryStore::setText(HKEY_CURRENT_USER, key, kServerValue, current().server);
        RegistryStore::setText(HKEY_CURRENT_USER, key, kUserValue, current().user);
        // Never in the settings, not even protected.
        RegistryStore::removeValue(HKEY_CURRENT_USER, key, kPasswordValue);
        ISecretStore& secrets = GSecrets::store();
        // The run's password is dropped at every save. Otherwise readAccountFromRegistry could
        // fall back to an outdated one when the secret store has none.
        keepPasswordForRun(address, QString());
        // Saving an empty password also removes the stored secret, so an address switched to no
        // login does not keep its old one.
        if (current().password.isEmpty()) {
            secrets.remove(secretKey(address));
            return true;
        }
        // Without a keyring it is not kept: a send asks for it.
        return secrets.write(secretKey(address), current().password);
    });
}

bool canKeepPasswords()
{
    return guarded(kGEmailModule, "canKeepPasswords", false, [] { return GSecrets::store().isAvailable(); });
}

// An empty password removes the entry instead of storing an empty one. The address is normalised
// as in readAccountFromRegistry, which looks it up here.
void keepPasswordForRun(const QString& address, const QString& password)
{
    if (password.isEmpty())
        runPasswords().remove(normalizedAddress(address));
    else
        runPasswords().insert(normalizedAddress(address), password);
}

QString passwordPrompt(const QString& address)
{
    // The password is the login's: the window names the user the server knows, and
    // the server, not the address the mail goes out from.
    const QString key = accountKey(address);
    const QString user = RegistryStore::text(HKEY_CURRENT_USER, key, kUserValue).value_or(QString()).trimmed();
    const QString server = RegistryStore::text(HKEY_CURRENT_USER, key, kServerValue).value_or(QString()).trimmed();
    // With no stored user, the address is all there is to name. Otherwise the text depends on
    // whether a server is stored too.
    if (user.isEmpty())
        return GString::rcString(PasswordPrompt).replace(QLatin1String("%1"), address);
    return GString::rcString(server.isEmpty() ? PasswordPromptUser : PasswordPromptUserAndServer)
        .replace(QLatin1String("%1"), user)
        .replace(QLatin1String("%2"), server);
}

std::optional<QString> askForPassword(const QString& address, QWidget* owner)
{
    return guarded(kGEmailModule, "askForPassword", std::optional<QString>(), [&]() -> std::optional<QString> {
        // An asker that has been set replaces the dialog entirely and receives only the address,
        // not the owner window.
        if (passwordAsker())
            return passwordAsker()(address);
        // Widgets need a QApplication. In a process with only a core application, or none, the
        // answer is "no password" instead of a dialog.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return std::nullopt;
        QInputDialog dialog(owner);
        dialog.setWindowTitle(GString::rcString(PasswordCaption));
        dialog.setLabelText(passwordPrompt(address));
        dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setOkButtonText(GString::rcString(5005));
        dialog.setCancelButtonText(GString::rcString(5002));
        // Confirming an empty field counts as cancelling, so a password returned from this dialog
        // is never empty.
        if (GOwnerWindow::exec(dialog) != QDialog::Accepted || dialog.textValue().isEmpty())
            return std::nullopt;
        return dialog.textValue();
    });
}

void setPasswordAsker(PasswordAsker asker)
{
    passwordAsker() = std::move(asker);
}

// Loads the address into the current account as a side effect and leaves it there, password
// included. Both user and password are required, which is stricter than the check in
// checkForConflicts.
bool hasAuthorization(const QString& address)
{
    readAccountFromRegistry(address);
    return !current().user.isEmpty() && !current().password.isEmpty();
}

void init()
{
    guarded(kGEmailModule, "init", [] {
        if (!RegistryStore::keyExists(HKEY_CURRENT_USER, EmailRootKey()))
            RegistryStore::createKey(HKEY_CURRENT_USER, EmailRootKey());
    });
}

// Connects both ends of the login alert: the contact page's check leads to checkForConflicts, and
// the dialog becomes the alerter. While no alerter is set, alertNoAuthConflict shows a message
// box.
void install()
{
    CContactPage::setEmailConflictCheck([](const QString& address) { checkForConflicts(address); });
    CNoAuthConflictAlerter::install();
}

std::unique_ptr<IMailSender> makeDefaultSender(QObject* parent)
{
    auto sender = std::make_unique<CMailSender>(parent);
    for (int i = 0; i < 3; ++i)
        sender->setOption(i, true);
    // The resolvers are a comma-separated list. In "a, ,b" the blank middle part is not empty for
    // split, so the trimmed test drops it and only "a" and "b" are added.
    for (const QString& resolver : deployed(QStringLiteral("Direct"), QStringLiteral("Resolvers"))
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!resolver.trimmed().isEmpty())
            sender->addResolver(resolver.trimmed());
    }
    // The configurer runs after the options and resolvers, so it can override them.
    if (senderConfigurer())
        senderConfigurer()(*sender);
    return sender;
}

// The account is required as well as the host, because makeEmailForFallBackServer uses it as the
// sender address.
bool FallBackServerConfigured()
{
    return !deployed(QStringLiteral("Relay"), QStringLiteral("Host")).isEmpty() && !FallBackAccount().isEmpty();
}

QString FallBackAccount()
{
    return deployed(QStringLiteral("Relay"), QStringLiteral("Account"));
}

std::unique_ptr<IMailSender> makeFallBackSender(QObject* parent)
{
    // Callers get a sender that carries the error, not a null pointer, so they can use the result
    // without a separate check.
    if (!FallBackServerConfigured())
        return std::make_unique<CUnavailableMailSender>(
            CMailError(CMailError::NotConfigured, GString::rcString(RelayNotConfiguredText)), parent);
    // The relay's values are set after makeDefaultSender has run the configurer, so they replace
    // any host, port or login it chose.
    auto sender = makeDefaultSender(parent);
    sender->setHost(deployed(QStringLiteral("Relay"), QStringLiteral("Host")));
    const int port = deployed(QStringLiteral("Relay"), QStringLiteral("Port")).toInt();
    // toInt gives 0 for a missing or non-numeric port, and such a value or a negative one becomes
    // 25; "587" is used as 587.
    sender->setPort(port > 0 ? port : 25);
    sender->setUser(FallBackAccount());
    sender->setPassword(deployed(QStringLiteral("Relay"), QStringLiteral("Password")));
    sender->setCaFile(deployed(QStringLiteral("Relay"), QStringLiteral("CaFile")));
    return sender;
}

// Changes the caller's message in place. The sender is copied to the reply address before it is
// overwritten, so answers still reach the user; a second call would put the relay's account there
// instead.
CMailMessage& makeEmailForFallBackServer(CMailMessage& message)
{
    message.setReplyTo(message.From());
    message.setFrom(FallBackAccount());
    return message;
}

bool endsWith(const QString& text, const QString& suffix)
{
    return text.toUpper().endsWith(suffix.toUpper());
}

bool isGmail(const QString& address)
{
    return endsWith(address, kGmailDomain);
}

bool isHotmail(const QString& address)
{
    return endsWith(address, kHotmailDomain);
}

void checkForConflicts(const QString& address)
{
    guarded(kGEmailModule, "checkForConflicts", [&] {
        // A stored login is enough: without a keyring the password is asked for at the send.
        const bool gmail = isGmail(address);
        // Loading replaces the current account. Only the user is examined, and the password is
        // forgotten right after, so the account is left with this address's server and user but no
        // password.
        readAccountFromRegistry(address);
        const bool hasLogin = !current().user.isEmpty();
        forgetPassword();
        // Only a Gmail address without a stored user raises the alert from here.
        if (gmail && !hasLogin)
            alertGmailConflict(address);
    });
}

void alertGmailConflict(const QString& address)
{
    alertNoAuthConflict(address, Gmail);
}

void alertHotmailConflict(const QString& address)
{
    alertNoAuthConflict(address, Hotmail);
}

void alertNoAuthConflict(const QString& address, int mailServer)
{
    guarded(kGEmailModule, "alertNoAuthConflict", [&] {
        // A registered alerter takes over completely. The message box below is the fallback, and
        // it names Gmail for any value other than Hotmail.
        if (alerter()) {
            alerter()(address, mailServer);
            return;
        }
        const QString provider = mailServer == Hotmail ? QStringLiteral("Hotmail") : QStringLiteral("Gmail");
        GHyperMessageBox::ShowMsg(GString::rcString(NoAuthCaption),
                                  GString::rcString(NoAuthText)
                                      .replace(QLatin1String("%1"), provider)
                                      .replace(QLatin1String("%2"), GString::escapeLabelMarkup(address)));
    });
}

// An empty function brings back the message box.
void setNoAuthAlerter(NoAuthAlerter a)
{
    alerter() = std::move(a);
}

// The address doubles as the login name, and authentication is switched on. The last value stays
// empty, so the preset brings no password of its own.
CProviderPreset presetForGmail(const QString& user)
{
    return CProviderPreset{kGmailServer, user, true, QString()};
}

CProviderPreset presetForHotmail(const QString& user)
{
    return CProviderPreset{kHotmailServer, user, true, QString()};
}

QString getFullError(const CMailError& error)
{
    // Each error in the program's words; what the library or the server said in
    // theirs follows on a line of its own, for support.
    const auto described = [](const CMailError& e) {
        return e.Detail().isEmpty() ? e.Description()
                                    : e.Description() + QStringLiteral("\r\n") + GString::rcString(DetailText) +
                                          QLatin1Char(' ') + e.Detail();
    };
    QString text = described(error);
    // Walks the chain from the newest error back to its cause. Two linked errors give the first
    // description, a line break, the heading for a previous error and then the second description,
    // each with its own detail line if it has one.
    for (auto previous = error.Previous(); previous; previous = previous->Previous())
        text += QStringLiteral("\r\n") + GString::rcString(PreviousErrorText) + QStringLiteral("\r\n") +
                described(*previous);
    return text;
}

// An empty path ends the override and brings back the search in deploymentFile.
void setDeploymentFile(const QString& path)
{
    deploymentFileOverride() = path;
}

// Affects only senders made afterwards, because makeDefaultSender calls the function once while
// building each one. An empty function turns it off.
void setSenderConfigurer(std::function<void(IMailSender&)> configure)
{
    senderConfigurer() = std::move(configure);
}

} // namespace GEmail
