#include "FakeNameServer.h"

#include "platform/mailer/CEmailAddressValidator.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>
#include <QVariantList>
#include <gtest/gtest.h>

namespace {
// The verdicts heard, as (address, result, detail).
struct Verdicts {
    explicit Verdicts(IEmailAddressValidator& validator)
    {
        QObject::connect(&validator, &IEmailAddressValidator::ValidationComplete,
                         [this](const QString& a, int r, const QString& d) {
                             heard.append(QVariantList{a, r, d});
                             loop.quit();
                         });
    }
    // Waits for a verdict; the limit only keeps a broken check from hanging the run.
    bool wait()
    {
        if (heard.isEmpty()) {
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return !heard.isEmpty();
    }
    QList<QVariantList> heard;
    QEventLoop loop;
};

} // namespace

TEST(EmailAddressValidator, ChecksTheFormFirst)
{
    struct Case {
        const char* address;
        bool valid;
    };
    const Case cases[] = {
        {"ana@correo.example", true},     {"ana.ruiz+cv@correo.es", true}, {"josé@correo.es", true},
        {"ana@sub.correo.example", true}, {"ana", false},                  {"ana@", false},
        {"@correo.es", false},            {"ana@correo", false},           {"ana@@correo.es", false},
        {"ana ruiz@correo.es", false},    {"ana@correo..es", false},       {"ana.@correo.es", false},
        {"ana@-correo.es", false},        {"ana@correo_es.es", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CEmailAddressValidator::hasValidSyntax(QString::fromUtf8(c.address)), c.valid) << c.address;
}

TEST(EmailAddressValidator, AnswersLaterAndCallsAMalformedAddressInvalid)
{
    CEmailAddressValidator validator;
    Verdicts verdicts(validator);
    validator.validate(QStringLiteral("ana@"));
    EXPECT_TRUE(verdicts.heard.isEmpty());
    ASSERT_TRUE(verdicts.wait());
    EXPECT_EQ(verdicts.heard[0][0].toString(), QStringLiteral("ana@"));
    EXPECT_EQ(verdicts.heard[0][1].toInt(), int(IEmailAddressValidator::Invalid));
}

TEST(EmailAddressValidator, WithoutAnAnswerFromTheNetworkTheAddressMayBeValid)
{
    CEmailAddressValidator validator;
    // A name server that does not exist: nothing ever answers.
    validator.setNameserver(QStringLiteral("192.0.2.1"));
    validator.setTimeoutMs(300);
    Verdicts verdicts(validator);
    validator.validate(QStringLiteral("ana@correo.example"));
    EXPECT_TRUE(verdicts.heard.isEmpty());
    ASSERT_TRUE(verdicts.wait());
    EXPECT_EQ(verdicts.heard[0][1].toInt(), int(IEmailAddressValidator::MayBeValid));
    EXPECT_FALSE(verdicts.heard[0][2].toString().isEmpty());
}

TEST(EmailAddressValidator, ADeniedDomainIsAFaultOnlyWhenTheResolverKnowsTheTopLevel)
{
    struct Case {
        const char* what;
        const char* server;
        bool knowsTopLevels;
        int expected;
    };
    const Case cases[] = {
        {"a resolver cut off from the network", "127.53.0.1", false, IEmailAddressValidator::MayBeValid},
        {"a resolver that sees the network", "127.53.0.2", true, IEmailAddressValidator::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNameServer server(QHostAddress(QString::fromLatin1(c.server)), c.knowsTopLevels);
        if (!server.isRunning())
            GTEST_SKIP() << "cannot serve names on a loopback address here";
        CEmailAddressValidator validator;
        validator.setNameserver(QString::fromLatin1(c.server));
        validator.setTimeoutMs(5000);
        Verdicts verdicts(validator);
        validator.validate(QStringLiteral("ana@correo.es"));
        EXPECT_TRUE(verdicts.wait());
        if (verdicts.heard.isEmpty())
            continue;
        EXPECT_EQ(verdicts.heard[0][1].toInt(), c.expected);
        EXPECT_TRUE(verdicts.heard[0][2].toString().contains(QStringLiteral("correo.es")));
    }
}
