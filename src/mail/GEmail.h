#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class CMailError;
class CMailMessage;
class IMailSender;
class QObject;
class QWidget;

// The mail accounts (one per sender address) and the senders of the three
// routes: direct delivery, the account's own server and the relay.
//
// An account lives under the settings key's "Email" key, in a key named by the
// trimmed, lower-cased and percent-escaped address; it holds the server and the
// login. Its password lives only in the desktop keyring (without one it is not
// kept). Reading an account never writes anything.
//
// The relay's host, account and password are deployment data: they come from
// the file "mail.ini" in the user's config folder ("brandelmosquin") or beside
// the program; without it the relay route is off.
namespace GEmail {

// ---- The current account: the one last read or set
QString SMTPServer();
void setSMTPServer(const QString& value);
QString UserName();
void setUserName(const QString& value);
// Held in memory only while a send or a test needs it; forgetPassword ends that.
QString Password();
void setPassword(const QString& value);
void forgetPassword();
// The account as the settings page gives it: without "needs a login" the user
// and the password are empty.
void setAccount(const QString& server, const QString& user, const QString& password, bool needsLogin);
bool SMTPServerDefined();

// ---- Accounts in the settings
QString EmailRootKey();
// Trimmed and lower-cased: addresses that differ only in case share an account.
QString normalizedAddress(const QString& address);
// The key name of the address's account: normalised, then every character other
// than a letter, digit, "@", ".", "_", "+" or "-" percent-encoded.
QString accountKeyName(const QString& address);
// Loads the account of the address (empty when it has none; nothing is created).
void readAccountFromRegistry(const QString& address);
// Writes the current account under the address; False when a password was given
// but the keyring could not keep it (a send then asks for it).
bool saveAccountToRegistry(const QString& address);
// Reads the address's account: True when it has both a login and a password.
bool hasAuthorization(const QString& address);
// Whether a password saved now is kept for later runs (a keyring answers).
bool canKeepPasswords();
// A password kept in memory for this run only (no keyring, or the keyring lost it);
// reading the account finds it. An empty one forgets.
void keepPasswordForRun(const QString& address, const QString& password);
// The password window's words for the account of an address: its user and server.
QString passwordPrompt(const QString& address);
// Asks the person for the account's password (above `owner`); none when refused.
std::optional<QString> askForPassword(const QString& address, QWidget* owner);
// Only for tests: answers instead of the person.
using PasswordAsker = std::function<std::optional<QString>(const QString& address)>;
void setPasswordAsker(PasswordAsker asker);
// Start-up: makes the accounts key.
void init();
// Registers what other parts of the program ask of the e-mail layer (the
// contact page's address check).
void install();

// ---- Senders
// Direct delivery to the recipient's mail server (name servers from the deployment file, else the system's).
std::unique_ptr<IMailSender> makeDefaultSender(QObject* parent = nullptr);
// The relay; when it is not configured, a sender whose every send fails saying so.
std::unique_ptr<IMailSender> makeFallBackSender(QObject* parent = nullptr);
bool FallBackServerConfigured();
// The relay's own address ("" when not configured).
QString FallBackAccount();
// Reply-To := From, From := the relay account; the same message is returned.
CMailMessage& makeEmailForFallBackServer(CMailMessage& message);

// ---- Providers that need a login
enum EMailServer { Gmail = 0, Hotmail = 1 };
bool endsWith(const QString& text, const QString& suffix);
bool isGmail(const QString& address);
bool isHotmail(const QString& address);
// A Gmail address without a stored login: the alert (never keeps the focus).
void checkForConflicts(const QString& address);
void alertGmailConflict(const QString& address);
void alertHotmailConflict(const QString& address);
void alertNoAuthConflict(const QString& address, int mailServer);
// The alert dialog of the account settings registers itself here; until then a
// message box tells what is missing.
using NoAuthAlerter = std::function<void(const QString& address, int mailServer)>;
void setNoAuthAlerter(NoAuthAlerter alerter);

// What the settings page is filled with for a provider.
struct CProviderPreset {
    QString SMTPServer;
    QString user;
    bool authentication = true;
    QString password;
};
CProviderPreset presetForGmail(const QString& user);
CProviderPreset presetForHotmail(const QString& user);

// The error's text with each previous error after a line of its own (string 43610).
QString getFullError(const CMailError& error);

// Only for tests: the deployment file to read ("" = the usual places).
void setDeploymentFile(const QString& path);
// Only for tests: run on every sender made here (for example to trust a test server).
void setSenderConfigurer(std::function<void(IMailSender&)> configure);

} // namespace GEmail
