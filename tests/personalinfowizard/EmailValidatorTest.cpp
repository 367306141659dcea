#include "platform/mailer/CEmailAddressValidator.h"

#include <QEventLoop>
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
