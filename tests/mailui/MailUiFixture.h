/*
 * Sets up surroundings in which the mail windows send to a local SMTP server, with test data in
 * place of a user's accounts and passwords. One server serves a whole suite, while keyring,
 * settings and modal answers are made anew for each test. SetUp() makes the server known to GEmail
 * twice, through a deployment file for the relay and through a saved account. A test fills
 * answers, triggers the mail code, runs the event loop with waitFor() and then looks at requests,
 * the keyring or the server. Much of this is global state, which TearDown() resets.
 */
#pragma once

#include "../common/TempRegistry.h"
#include "../common/TestSupport.h"
#include "../mailer/SmtpTestServer.h"
#include "mail/GEmail.h"
#include "platform/mailer/IMailSender.h"
#include "platform/secrets/GSecrets.h"
#include "platform/secrets/ISecretStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// A keyring in memory.
class FakeKeyring : public ISecretStore {
public:
    bool isAvailable() override { return true; }
    std::optional<QString> read(const QString& key) override
    {
        // An unknown key gives no value, which differs from a stored empty password.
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
};

// The test SMTP server as the relay and as the own account of ana@example.com,
// a keyring in memory, a registry of the test's own and the boxes answered by
// their kind (unknown kinds get 0).
class MailUiTest : public ::testing::Test {
protected:
    // The login of the test server: the relay's account and ana@example.com's.
    static QString login() { return QStringLiteral("relay@example.com"); }
    // Started once for a suite, so the message count grows from test to test and has to be
    // compared with an earlier value.
    static void SetUpTestSuite() { s_server = new SmtpTestServer({QStringLiteral("--user"), login()}); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server->isRunning()) << s_server->errors().toStdString();
        m_keyring = std::make_shared<FakeKeyring>();
        // The store and m_keyring share one object, so a test can read what the mail code has
        // stored.
        GSecrets::setStore(m_keyring);
        GEmail::setAccount(QString(), QString(), QString(), false);
        const QString ini = m_dir.filePath(QStringLiteral("mail.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Relay]\r\nHost=%1\r\nAccount=relay@example.com\r\nPassword=secret\r\nCaFile=%2\r\n")
                    .arg(s_server->host(), s_server->certificate())
                    .toUtf8());
        // Closed before the path is handed over, so that GEmail finds the whole text on disk.
        f.close();
        GEmail::setDeploymentFile(ini);
        const QString cert = s_server->certificate();
        // The path is captured by value because the function outlives SetUp().
        GEmail::setSenderConfigurer([cert](IMailSender& sender) {
            sender.setCaFile(cert);
            sender.setTimeout(15);
        });
        GEmail::init();
        saveAccount(QStringLiteral("ana@example.com"), login(), QStringLiteral("secret"));
        // The hook holds this fixture's address and must not outlive it; TearDown() puts another
        // in its place.
        GModalHook::install([this](const GModalHook::Request& r) {
            requests.push_back(r);
            return answers.value(r.kind, 0);
        });
    }
    void TearDown() override
    {
        TestSupport::installModalRecorder();
        GEmail::setSenderConfigurer({});
        GEmail::setDeploymentFile(QString());
        GEmail::setNoAuthAlerter(nullptr);
        GEmail::setAccount(QString(), QString(), QString(), false);
        GSecrets::setStore(nullptr);
    }

    // Works through GEmail's current account: sets it, saves it under the address and clears it,
    // so later code has to load it from storage. An empty user means no authentication.
    void saveAccount(const QString& address, const QString& user, const QString& password)
    {
        GEmail::setAccount(s_server->host(), user, password, !user.isEmpty());
        GEmail::saveAccountToRegistry(address);
        GEmail::setAccount(QString(), QString(), QString(), false);
    }

    // Runs the event loop until the condition holds (at most the wait).
    static bool waitFor(const std::function<bool()>& condition, int ms = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        // The condition is tested before the time, so one that already holds returns without
        // running an event.
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }
    // Lets late events arrive (a second completion that must not come).
    static void settle(int ms = 300)
    {
        // A condition that never holds keeps the loop running for the whole time; the false result
        // is expected.
        waitFor([] { return false; }, ms);
    }

    int requestsOf(const QString& kind) const
    {
        int n = 0;
        for (const auto& r : requests)
            n += r.kind == kind ? 1 : 0;
        return n;
    }

    static SmtpTestServer* s_server;
    TempRegistry m_registry;
    QTemporaryDir m_dir;
    std::shared_ptr<FakeKeyring> m_keyring;
    // Keyed by the kind of box, and to be filled before the action that opens it.
    QMap<QString, int> answers;
    std::vector<GModalHook::Request> requests;
};

// inline lets several test files include this definition without clashing at link time.
inline SmtpTestServer* MailUiTest::s_server = nullptr;
