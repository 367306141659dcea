/*
 * Checks how mail account settings are stored, read back and used to build senders. GEmail keeps
 * the current account in static state; saving splits it, with server and user going to the
 * registry under the address and the password to the secret store, and reading by address joins
 * the parts again. The fixture supplies a temporary registry, an in-memory keyring and the path of
 * a deployment file that does not exist, and clears the account at both ends. Tests that need a
 * relay, an alerter or a missing keyring replace that part themselves.
 */
#include "TempRegistry.h"

#include "core/GString.h"
#include "mail/GEmail.h"
#include "platform/mailer/CMailError.h"
#include "platform/mailer/CMailMessage.h"
#include "platform/mailer/IMailSender.h"
#include "core/registry/RegistryStore.h"
#include "platform/secrets/CNoSecretStore.h"
#include "platform/secrets/GSecrets.h"
#include "platform/secrets/ISecretStore.h"

#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A keyring in memory.
class FakeKeyring : public ISecretStore {
public:
    bool isAvailable() override { return true; }
    std::optional<QString> read(const QString& key) override
    {
        ++reads;
        // A missing key gives nullopt, which a caller can tell from a stored empty secret.
        return entries.contains(key) ? std::optional<QString>(entries.value(key)) : std::nullopt;
    }
    bool write(const QString& key, const QString& secret) override
    {
        entries.insert(key, secret);
        return true;
    }
    bool remove(const QString& key) override
    {
        entries.remove(key);
        return true;
    }
    QMap<QString, QString> entries;
    int reads = 0;
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GEmailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The keyring goes in first, so that the GEmail calls after it already find this store.
        // none.ini is never written, which leaves the relay unconfigured until a test names a file
        // of its own.
        m_keyring = std::make_shared<FakeKeyring>();
        GSecrets::setStore(m_keyring);
        GEmail::setAccount(QString(), QString(), QString(), false);
        GEmail::setDeploymentFile(m_dir.filePath(QStringLiteral("none.ini")));
        GEmail::init();
    }
    void TearDown() override
    {
        // What was set through static calls would outlast the fixture, so it is put back here. The
        // alerter matters most: the one a test sets captures a local vector by reference, and that
        // vector is gone by now.
        GSecrets::setStore(nullptr);
        GEmail::setNoAuthAlerter(nullptr);
        GEmail::setDeploymentFile(QString());
        GEmail::setAccount(QString(), QString(), QString(), false);
    }
    // Stores an account and then blanks the one in memory, so whatever a test sees later must have
    // come from the registry and the keyring. The login flag is true even when the user is empty.
    void save(const QString& address, const QString& server, const QString& user, const QString& password)
    {
        GEmail::setAccount(server, user, password, true);
        GEmail::saveAccountToRegistry(address);
        GEmail::setAccount(QString(), QString(), QString(), false);
    }

    TempRegistry m_registry;
    QTemporaryDir m_dir;
    std::shared_ptr<FakeKeyring> m_keyring;
};

// The address becomes a single registry key name, so a backslash has to be escaped or it would
// split the name into two levels. The percent sign is escaped too, which keeps a typed one apart
// from a real escape. Letters outside ASCII go as their UTF-8 bytes, so í gives %C3%AD, while @,
// +, _, - and the dot stay as they are.
TEST_F(GEmailTest, AccountKeyIsTheTrimmedLowerCasedEscapedAddress)
{
    struct Case {
        const char* address;
        const char* key;
    };
    const Case cases[] = {
        {"ana@example.com", "ana@example.com"},
        {"  Ana.Perez@Example.COM ", "ana.perez@example.com"},
        {"a/b@example.com", "a%2Fb@example.com"},
        {"a\\b@example.com", "a%5Cb@example.com"},
        {"ana maría@example.com", "ana%20mar%C3%ADa@example.com"},
        {"100%+x_y-z@example.com", "100%25+x_y-z@example.com"},
        {"..\\..@x", "..%5C..@x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const QString key = GEmail::accountKeyName(QString::fromUtf8(c.address));
        EXPECT_EQ(key, QString::fromUtf8(c.key));
        EXPECT_FALSE(key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')));
    }
}

// The server is trimmed on saving, and the key is the lower-cased address. The password must be
// neither a registry value nor anywhere in the registry file's bytes, only in the keyring under
// smtp: and the same key.
TEST_F(GEmailTest, SavedAccountReadsBackForAnySpellingOfTheAddress)
{
    save(QStringLiteral("Ana@Example.com"), QStringLiteral(" smtp.example.com:587 "), QStringLiteral("ana"),
         QStringLiteral("clave secreta"));
    const QString key = GEmail::EmailRootKey() + QStringLiteral("\\ana@example.com");
    EXPECT_EQ(RegistryStore::text(HKEY_CURRENT_USER, key, QStringLiteral("smtpServer")).value_or(QString()),
              QStringLiteral("smtp.example.com:587"));
    EXPECT_EQ(RegistryStore::text(HKEY_CURRENT_USER, key, QStringLiteral("smtpUser")).value_or(QString()),
              QStringLiteral("ana"));
    EXPECT_FALSE(RegistryStore::value(HKEY_CURRENT_USER, key, QStringLiteral("smtpPassword")).has_value());
    EXPECT_FALSE(fileBytes(m_registry.path()).contains("clave secreta"));
    EXPECT_EQ(m_keyring->entries.value(QStringLiteral("smtp:ana@example.com")), QStringLiteral("clave secreta"));

    m_registry.reload();
    for (const char* spelling : {"ana@example.com", " ANA@EXAMPLE.COM", "Ana@Example.com"}) {
        SCOPED_TRACE(spelling);
        // Clearing first makes each spelling load all the fields by itself; values left from the
        // previous turn would otherwise satisfy the checks.
        GEmail::setAccount(QString(), QString(), QString(), false);
        GEmail::readAccountFromRegistry(QString::fromLatin1(spelling));
        EXPECT_EQ(GEmail::SMTPServer(), QStringLiteral("smtp.example.com:587"));
        EXPECT_EQ(GEmail::UserName(), QStringLiteral("ana"));
        EXPECT_EQ(GEmail::Password(), QStringLiteral("clave secreta"));
        EXPECT_TRUE(GEmail::SMTPServerDefined());
    }
    GEmail::forgetPassword();
    EXPECT_TRUE(GEmail::Password().isEmpty());
}

// Another account is saved first, so the file has content to compare, and its empty password must
// leave no keyring entry. In the loop x, y and z stand for an account loaded earlier: looking up
// an unknown address has to blank them, not leave them in place.
TEST_F(GEmailTest, ReadingAnUnknownAccountWritesNothing)
{
    save(QStringLiteral("otro@example.com"), QStringLiteral("smtp.example.com"), QString(), QString());
    const QByteArray before = fileBytes(m_registry.path());
    for (const char* address : {"nueva@example.com", "a/b@example.com", ""}) {
        SCOPED_TRACE(address);
        GEmail::setAccount(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), true);
        EXPECT_FALSE(GEmail::hasAuthorization(QString::fromLatin1(address)));
        EXPECT_TRUE(GEmail::SMTPServer().isEmpty());
        EXPECT_TRUE(GEmail::UserName().isEmpty());
        EXPECT_TRUE(GEmail::Password().isEmpty());
        GEmail::checkForConflicts(QString::fromLatin1(address));
        // An empty address adds no name below the root key, so there is no account key to look
        // for.
        if (*address) {
            EXPECT_FALSE(RegistryStore::keyExists(HKEY_CURRENT_USER, GEmail::EmailRootKey() + QLatin1Char('\\') +
                                                                         GEmail::accountKeyName(QString::fromLatin1(address))));
        }
    }
    EXPECT_EQ(fileBytes(m_registry.path()), before);
    EXPECT_TRUE(m_keyring->entries.isEmpty());
}

// The cases share one address, so each save must also replace what the one before it left. After
// ana/clave the empty password of the second case has to end the authorisation, and the last case
// has to leave the keyring empty.
TEST_F(GEmailTest, AuthorizationNeedsBothLoginAndPassword)
{
    struct Case {
        const char* user;
        const char* password;
        bool needsLogin;
        bool authorised;
    };
    const Case cases[] = {
        {"ana", "clave", true, true},
        {"ana", "", true, false},
        {"", "clave", true, false},
        // An unticked login box keeps neither, whatever was typed.
        {"ana", "clave", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + std::string("/") + c.password + (c.needsLogin ? " login" : " no login"));
        GEmail::setAccount(QStringLiteral("smtp.example.com"), QString::fromLatin1(c.user),
                           QString::fromLatin1(c.password), c.needsLogin);
        GEmail::saveAccountToRegistry(QStringLiteral("ana@example.com"));
        EXPECT_EQ(GEmail::hasAuthorization(QStringLiteral("ana@example.com")), c.authorised);
        if (!c.needsLogin) {
            EXPECT_TRUE(GEmail::UserName().isEmpty());
            EXPECT_TRUE(m_keyring->entries.isEmpty());
        }
    }
}

// Saving reports false because the password has nowhere to go, yet the server and user are
// written. hasAuthorization loads the account, and the three checks after it read what it loaded.
TEST_F(GEmailTest, WithoutAKeyringThePasswordIsNotKept)
{
    GSecrets::setStore(std::make_shared<CNoSecretStore>());
    GEmail::setAccount(QStringLiteral("smtp.example.com"), QStringLiteral("ana"), QStringLiteral("clave secreta"), true);
    EXPECT_FALSE(GEmail::saveAccountToRegistry(QStringLiteral("ana@example.com")));
    EXPECT_FALSE(fileBytes(m_registry.path()).contains("clave secreta"));
    EXPECT_FALSE(GEmail::hasAuthorization(QStringLiteral("ana@example.com")));
    EXPECT_EQ(GEmail::UserName(), QStringLiteral("ana"));
    EXPECT_EQ(GEmail::SMTPServer(), QStringLiteral("smtp.example.com"));
    EXPECT_TRUE(GEmail::Password().isEmpty());
    // Nothing else fails: an account without a password saves.
    GEmail::setAccount(QStringLiteral("smtp.example.com"), QString(), QString(), false);
    EXPECT_TRUE(GEmail::saveAccountToRegistry(QStringLiteral("ana@example.com")));
}

// The alert comes once per check, not once per address: the two spellings of ana at Gmail share a
// key and both raise it, and the address is handed on as it was typed. The domain must match
// whole, so notgmail.com is left alone, and con.clave stays quiet because its login was saved
// above.
TEST_F(GEmailTest, GmailAddressWithoutLoginRaisesTheAlertOnce)
{
    std::vector<std::pair<QString, int>> alerts;
    GEmail::setNoAuthAlerter([&](const QString& address, int server) { alerts.emplace_back(address, server); });
    save(QStringLiteral("con.clave@gmail.com"), QStringLiteral("smtp.gmail.com:587"), QStringLiteral("con.clave@gmail.com"),
         QStringLiteral("clave"));
    struct Case {
        const char* address;
        bool alerted;
    };
    const Case cases[] = {
        {"ana@gmail.com", true},  {"Ana@GMail.COM", true},   {"con.clave@gmail.com", false},
        {"ana@example.com", false}, {"ana@notgmail.com", false}, {"ana@hotmail.com", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        alerts.clear();
        GEmail::checkForConflicts(QString::fromLatin1(c.address));
        ASSERT_EQ(alerts.size(), c.alerted ? 1u : 0u);
        if (c.alerted) {
            EXPECT_EQ(alerts.front().first, QString::fromLatin1(c.address));
            EXPECT_EQ(alerts.front().second, GEmail::Gmail);
        }
        // The check held the password only for itself.
        EXPECT_TRUE(GEmail::Password().isEmpty());
    }
}

// Case is ignored but blanks are not: a trailing space already stops the address from being a
// Gmail one, whereas accountKeyName trims. The name must be the domain, so gmail.com before the @
// does not count.
TEST_F(GEmailTest, ProviderTests)
{
    struct Case {
        const char* address;
        bool gmail;
        bool hotmail;
    };
    const Case cases[] = {
        {"a@gmail.com", true, false}, {"A@GMAIL.COM", true, false},   {"a@gmail.com ", false, false},
        {"a@hotmail.com", false, true}, {"a@HotMail.Com", false, true}, {"gmail.com@x.org", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(GEmail::isGmail(QString::fromLatin1(c.address)), c.gmail);
        EXPECT_EQ(GEmail::isHotmail(QString::fromLatin1(c.address)), c.hotmail);
    }
    const auto gmail = GEmail::presetForGmail(QStringLiteral("ana@gmail.com"));
    EXPECT_EQ(gmail.SMTPServer, QStringLiteral("smtp.gmail.com:587"));
    EXPECT_EQ(gmail.user, QStringLiteral("ana@gmail.com"));
    EXPECT_TRUE(gmail.authentication);
    EXPECT_TRUE(gmail.password.isEmpty());
    EXPECT_FALSE(GEmail::presetForHotmail(QStringLiteral("a@hotmail.com")).SMTPServer.isEmpty());
}

// Each error holds the one before it, so the chain runs E0, E1, E2 with the heading ahead of each
// older text. A single error gives just its description, without the number.
TEST_F(GEmailTest, FullErrorListsTheChainNewestFirst)
{
    const CMailError single(550, QStringLiteral("rechazado"));
    EXPECT_EQ(GEmail::getFullError(single), QStringLiteral("rechazado"));
    auto oldest = std::make_shared<const CMailError>(1007, QStringLiteral("E2"));
    auto middle = std::make_shared<const CMailError>(1028, QStringLiteral("E1"), oldest);
    const CMailError newest(550, QStringLiteral("E0"), middle);
    EXPECT_EQ(GEmail::getFullError(newest),
              QStringLiteral("E0\r\nError anterior:\r\nE1\r\nError anterior:\r\nE2"));
    // What the library said in English only follows, on a line of its own.
    CMailError withDetail(1007, QStringLiteral("No se pudo conectar."));
    withDetail.setDetail(QStringLiteral("Failed to connect to 127.0.0.1 port 25: Connection refused"));
    EXPECT_EQ(GEmail::getFullError(withDetail),
              QStringLiteral("No se pudo conectar.\r\nDetalle técnico (para el servicio de asistencia): "
                             "Failed to connect to 127.0.0.1 port 25: Connection refused"));
}

// Waits for the sender's one completion.
CMailError completionOf(IMailSender& sender, const CMailMessage& message)
{
    // This -1 remains as the number when no completion arrives within the ten seconds.
    CMailError result(-1, QString());
    QEventLoop loop;
    QObject::connect(&sender, &IMailSender::SendCompleted, &loop, [&](const CMailError& e) {
        result = e;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The loop runs only when send returns true; on false the result is whatever was signalled
    // during the call, which is why the connection is made first. Connection and timer both have
    // the loop as context, so neither can fire after this function returns.
    if (sender.send(message))
        loop.exec();
    return result;
}

// A sender is made even without a relay, and the failure arrives through its completion. The
// description is also checked for being non-empty, since two empty texts would compare equal.
TEST_F(GEmailTest, RelayIsOffWithoutTheDeploymentFile)
{
    EXPECT_FALSE(GEmail::FallBackServerConfigured());
    auto relay = GEmail::makeFallBackSender();
    CMailMessage m;
    m.setFrom(QStringLiteral("ana@example.com"));
    m.setTo(QStringLiteral("empresa@example.org"));
    const CMailError e = completionOf(*relay, m);
    EXPECT_EQ(e.Number(), CMailError::NotConfigured);
    EXPECT_EQ(e.Description(), GString::rcString(43609));
    EXPECT_FALSE(e.Description().isEmpty());
}

TEST_F(GEmailTest, RelayAndResolversComeFromTheDeploymentFile)
{
    const QString ini = m_dir.filePath(QStringLiteral("mail.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Relay]\nHost=relay.example.net\nPort=587\nAccount=relay@example.net\nPassword=1234567\n"
            "[Direct]\nResolvers=192.0.2.1, 192.0.2.2\n");
    // Closing flushes the text to disk before GEmail is told to use the file.
    f.close();
    GEmail::setDeploymentFile(ini);

    auto direct = GEmail::makeDefaultSender();
    EXPECT_TRUE(direct->Host().isEmpty());
    EXPECT_TRUE(direct->User().isEmpty());
    // The list is split at the comma and the blank after it is dropped.
    EXPECT_EQ(direct->Resolvers(), (QStringList{QStringLiteral("192.0.2.1"), QStringLiteral("192.0.2.2")}));
    EXPECT_TRUE(direct->Option(0) && direct->Option(1) && direct->Option(2));

    ASSERT_TRUE(GEmail::FallBackServerConfigured());
    auto relay = GEmail::makeFallBackSender();
    EXPECT_EQ(relay->Host(), QStringLiteral("relay.example.net"));
    EXPECT_EQ(relay->Port(), 587);
    EXPECT_EQ(relay->User(), QStringLiteral("relay@example.net"));
    EXPECT_EQ(relay->Password(), QStringLiteral("1234567"));

    CMailMessage m;
    m.setFrom(QStringLiteral("ana@example.com"));
    // The message is changed in place and returned by reference. The relay's account becomes the
    // sender, and the original From moves to Reply-To so that answers still go to its author.
    CMailMessage& same = GEmail::makeEmailForFallBackServer(m);
    EXPECT_EQ(&same, &m);
    EXPECT_EQ(m.ReplyTo(), QStringLiteral("ana@example.com"));
    EXPECT_EQ(m.From(), QStringLiteral("relay@example.net"));
}

} // namespace
