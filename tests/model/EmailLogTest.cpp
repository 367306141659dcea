// A dispatch's e-mail log and its text form, as the dispatch's ini keeps it.
#include "core/CDateEx.h"
#include "model/dispatches/CEmailLog.h"
#include "model/dispatches/CEmailLogs.h"

#include <gtest/gtest.h>

namespace {
// Checks a dispatch's e-mail log as a list and as text, where an entry is "^r" with the recipient
// and "^d" with an eight-digit day, and a comma closes it. CEmailLogs handles the whole list and
// CEmailLog a single entry. This helper turns such a day into the shared date that Add takes.
std::shared_ptr<CDateEx> emailLogTestDay(const char* iso)
{
    auto d = std::make_shared<CDateEx>();
    d->newIsoDate(QLatin1String(iso));
    return d;
}
} // namespace

TEST(CEmailLogs, TextFormBothWays)
{
    CEmailLogs log;
    EXPECT_TRUE(log.IsisRepresentation().isEmpty());
    log.LoadFromIsisRepresentation(QString());
    EXPECT_EQ(log.Count(), 0);

    const QString one = QStringLiteral("^rana@example.com^d20090131,");
    log.LoadFromIsisRepresentation(one);
    ASSERT_EQ(log.Count(), 1);
    EXPECT_EQ(log.Item(1)->Recipient(), QStringLiteral("ana@example.com"));
    EXPECT_EQ(log.Item(1)->When()->ISODateFormat(), QStringLiteral("20090131"));
    EXPECT_EQ(log.IsisRepresentation(), one);

    // Without the final comma the same entries arrive.
    log.LoadFromIsisRepresentation(one.chopped(1) + QStringLiteral(",^rluis@example.com^d20100228"));
    // Two entries and not three: loading replaces what the log held from the load before.
    ASSERT_EQ(log.Count(), 2);
    EXPECT_EQ(log.Item(2)->Recipient(), QStringLiteral("luis@example.com"));
    EXPECT_EQ(log.Item(2)->When()->ISODateFormat(), QStringLiteral("20100228"));
}

TEST(CEmailLogs, AnEntryWithoutAGoodDayKeepsToday)
{
    struct Case {
        const char* name;
        const char* text;
        const char* recipient;
    };
    // The days have seven digits, nine digits, or eight followed by a letter, so a day counts only
    // when exactly eight digits fill the field. A bad day does not cost the entry its recipient.
    const Case cases[] = {
        {"no day", "^rana@example.com", "ana@example.com"},
        {"short day", "^rana@example.com^d2009013", "ana@example.com"},
        {"long day", "^rana@example.com^d200901310", "ana@example.com"},
        {"no recipient", "^d20090131x", ""},
    };
    const QString today = CDateEx().ISODateFormat();
    for (const Case& c : cases) {
        CEmailLog entry;
        entry.LoadFromIsisRepresentation(QLatin1String(c.text));
        EXPECT_EQ(entry.Recipient(), QString::fromUtf8(c.recipient)) << c.name;
        EXPECT_EQ(entry.When()->ISODateFormat(), today) << c.name;
    }
}

TEST(CEmailLogs, RecipientsHoldingCommaCaretOrPercentSurviveTheTextForm)
{
    CEmailLogs log;
    // A bare comma would end the entry early and a bare caret would look like the start of a
    // field, so these must be written in another way and restored on loading.
    const QStringList recipients = {QStringLiteral("\"Pérez, Ana\" <ana@example.com>"), QStringLiteral("odd^name@example.com"),
                                    QStringLiteral("100%real@example.com"), QStringLiteral("plain@example.com")};
    for (const QString& r : recipients)
        log.Add(r, emailLogTestDay("20240229"));
    CEmailLogs back;
    back.LoadFromIsisRepresentation(log.IsisRepresentation());
    // Must stop the test on a wrong count, since Item gives null past the end and the loop uses
    // its result unchecked.
    ASSERT_EQ(back.Count(), recipients.size());
    for (int i = 0; i < recipients.size(); ++i) {
        // Log positions start at 1 and the list at 0, so Item(1) is compared with recipients[0].
        EXPECT_EQ(back.Item(i + 1)->Recipient(), recipients[i]) << qPrintable(recipients[i]);
        EXPECT_EQ(back.Item(i + 1)->When()->ISODateFormat(), QStringLiteral("20240229")) << qPrintable(recipients[i]);
    }
}

TEST(CEmailLogs, PositionsKeysAndRemoval)
{
    CEmailLogs log;
    log.Add(QStringLiteral("a@x.es"), emailLogTestDay("20200101"), QStringLiteral("first"));
    log.Add(QStringLiteral("b@x.es"), emailLogTestDay("20200102"));
    EXPECT_TRUE(log.Exists(QStringLiteral("first")));
    EXPECT_FALSE(log.Exists(3));
    // The key was added in lower case, so finding it in capitals shows that case is ignored.
    EXPECT_EQ(log.Item(QStringLiteral("FIRST"))->Recipient(), QStringLiteral("a@x.es"));
    EXPECT_EQ(log.Item(99), nullptr);
    log.Remove(1);
    EXPECT_EQ(log.Count(), 1);
    // Removing position 1 moves the second entry down from 2 to 1, so positions held from before a
    // removal no longer fit.
    EXPECT_EQ(log.Item(1)->Recipient(), QStringLiteral("b@x.es"));
    log.Clear();
    EXPECT_FALSE(log.Exists(1));
}
