#include "DispatchFixture.h"

#include "core/CDateEx.h"
#include "model/dispatches/CEmailLog.h"
#include "model/dispatches/CEmailLogs.h"

namespace {
std::shared_ptr<CDateEx> day(const char* iso)
{
    auto d = std::make_shared<CDateEx>();
    d->newIsoDate(QLatin1String(iso));
    return d;
}
} // namespace

using DispatchEmailLog = DispatchTest;

TEST_F(DispatchEmailLog, ALongLogKeepsEveryEntryThroughTheIniFile)
{
    auto d = std::make_unique<CDispatch>();
    d->Create(0, nullptr, nullptr, nullptr);
    d->onNewDispatchFinished(answerData(QStringLiteral("Acme")));
    for (int i = 0; i < 300; ++i)
        d->AddEmailLog(QStringLiteral("persona%1@empresa-de-prueba.es").arg(i), day("20230615"));
    ASSERT_TRUE(d->save());
    auto opened = std::make_unique<CDispatch>();
    opened->Create(0, nullptr, nullptr, nullptr);
    ASSERT_TRUE(opened->OpenDispatch(QStringLiteral("Acme")));
    ASSERT_EQ(opened->EmailLogs()->Count(), 300);
    EXPECT_EQ(opened->EmailLogs()->Item(300)->Recipient(), QStringLiteral("persona299@empresa-de-prueba.es"));
    EXPECT_EQ(opened->EmailLogs()->IsisRepresentation(), d->EmailLogs()->IsisRepresentation());
}
