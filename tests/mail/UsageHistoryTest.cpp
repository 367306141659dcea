#include "core/CSerializer.h"
#include "core/GString.h"
#include "mail/CEmailJob.h"
#include "mail/CNullUsageJob.h"
#include "mail/CUsageJob.h"
#include "mail/CUsageJobs.h"
#include "mail/GUsageJobs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(UsageHistory, NamesWithSeparatorsSurviveTheFile)
{
    struct Case {
        const char* package;
        const char* recipient;
    };
    const Case cases[] = {
        {"Currículo|Ventas", "rrhh@example.com"},
        {"Carta ^z falsa ^c", "a|b^e@example.com"},
        {"100% listo %7C", "x@example.com"},
        {"Señal ✓ 日本", "ñ@example.com"},
        {"", ""},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("usage.bin"));
    CUsageJobs jobs;
    for (const Case& c : cases) {
        auto plain = std::make_shared<CUsageJob>();
        plain->Create(QString::fromUtf8(c.package), GString::rcString(8110));
        jobs.pushBack(plain);
        jobs.pushBack(GUsageJobs::makeEmailJob(QString::fromUtf8(c.package), QString::fromUtf8(c.recipient)));
    }
    ASSERT_TRUE(jobs.serialize(path));

    CUsageJobs loaded;
    ASSERT_TRUE(loaded.deserialize(path));
    ASSERT_EQ(loaded.Count(), jobs.Count());
    for (qint32 i = 0; i < jobs.Count(); ++i) {
        const auto& c = cases[i / 2];
        SCOPED_TRACE(std::string(c.package) + (i % 2 ? " (e-mail)" : ""));
        EXPECT_EQ(loaded.Item(i)->serializeToString(), jobs.Item(i)->serializeToString());
        EXPECT_EQ(loaded.Item(i)->Description(), jobs.Item(i)->Description());
        EXPECT_EQ(loaded.Item(i)->DateAndTime(), jobs.Item(i)->DateAndTime());
        if (i % 2) {
            auto* mail = dynamic_cast<CEmailJob*>(loaded.Item(i).get());
            ASSERT_TRUE(mail);
            EXPECT_EQ(mail->PackageName(), QString::fromUtf8(c.package));
            EXPECT_EQ(mail->Recipient(), QString::fromUtf8(c.recipient));
            EXPECT_TRUE(mail->Description().contains(QString::fromUtf8(c.recipient)));
        } else {
            auto* plain = dynamic_cast<CUsageJob*>(loaded.Item(i).get());
            ASSERT_TRUE(plain);
            EXPECT_EQ(plain->PackageName(), QString::fromUtf8(c.package));
        }
    }
}

TEST(UsageHistory, TextFormAndDescriptions)
{
    CUsageJob job;
    job.Create(QStringLiteral("General"), QStringLiteral("«%name» el %date"));
    EXPECT_FALSE(job.DateAndTime().isEmpty());
    EXPECT_EQ(job.Description(), QStringLiteral("«General» el ") + job.DateAndTime());
    EXPECT_EQ(job.serializeToString(), QStringLiteral("^cCUsageJob^nGeneral^d") + job.DateAndTime() +
                                           QStringLiteral("^z«General» el ") + job.DateAndTime());

    auto mail = GUsageJobs::makeEmailJob(QStringLiteral("General"), QStringLiteral("rrhh@example.com"));
    EXPECT_TRUE(mail->serializeToString().startsWith(QStringLiteral("^cCEmailJob^nGeneral^d")));
    EXPECT_TRUE(mail->serializeToString().endsWith(QStringLiteral("^errhh@example.com")));
    EXPECT_FALSE(mail->Description().contains(QLatin1String("%recipient")));
    EXPECT_FALSE(mail->Description().contains(QLatin1String("%name")));

    CNullUsageJob none;
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(none.serializeToString().isEmpty());
}

TEST(UsageHistory, ListLoadingAndReport)
{
    CUsageJobs jobs;
    EXPECT_TRUE(jobs.IsEmpty());
    EXPECT_TRUE(jobs.toText().isEmpty());
    EXPECT_EQ(jobs.Report(), QStringLiteral("<ul>\r\n</ul>"));

    // Unknown or missing classes are dropped; order is kept.
    ASSERT_TRUE(jobs.loadFromText(QStringLiteral("^cCUsageJob^nA^d1^zuno|^cOtra^nB|^nC^zsin clase|"
                                                 "^cCEmailJob^nD^d2^zdos <b>&</b>^ex@example.com")));
    ASSERT_EQ(jobs.Count(), 2);
    EXPECT_EQ(jobs.Item(0)->Description(), QStringLiteral("uno"));
    EXPECT_EQ(jobs.Item(1)->Description(), QStringLiteral("dos <b>&</b>"));
    // A name in a description stays text in the report's HTML.
    EXPECT_EQ(jobs.Report(), QStringLiteral("<ul>\r\n<li>uno\r\n<li>dos &lt;b&gt;&amp;&lt;/b&gt;\r\n</ul>"));

    // A file that cannot be read keeps the list.
    QTemporaryDir dir;
    EXPECT_FALSE(jobs.deserialize(dir.filePath(QStringLiteral("missing.bin"))));
    EXPECT_EQ(jobs.Count(), 2);
    // An empty text read from a file gives an empty list.
    {
        CSerializer out;
        out.Create(dir.filePath(QStringLiteral("empty.bin")));
        out.PutString(QString());
        ASSERT_TRUE(out.Close());
    }
    EXPECT_TRUE(jobs.deserialize(dir.filePath(QStringLiteral("empty.bin"))));
    EXPECT_TRUE(jobs.IsEmpty());
}

TEST(UsageHistory, ModuleKeepsTheApplicationsList)
{
    GUsageJobs::init();
    GUsageJobs::addJob(QStringLiteral("General"), 8111);
    GUsageJobs::addEmailJob(QStringLiteral("General"), QStringLiteral("rrhh@example.com"));
    ASSERT_EQ(GUsageJobs::UsageJobs()->Count(), 2);
    EXPECT_TRUE(GUsageJobs::UsageJobs()->Item(0)->Description().contains(QStringLiteral("General")));
    EXPECT_TRUE(GUsageJobs::loadUsageJobFromString(QStringLiteral("^cCEmailJob^ea@b.c"))->serializeToString().endsWith(
        QStringLiteral("^ea@b.c")));
    EXPECT_TRUE(GUsageJobs::loadUsageJobFromString(QStringLiteral("nada"))->isNull());
    GUsageJobs::init();
    EXPECT_TRUE(GUsageJobs::UsageJobs()->IsEmpty());
}

} // namespace
