#include "TempRegistry.h"

#include "core/CString.h"
#include "widgets/html/HtmlView.h"
#include "services/GApp.h"
#include "wizard/CBrowserHelpLoader.h"
#include "wizard/CTipOfTheDay.h"

#include <gtest/gtest.h>

namespace {

const int kTips = 760;

class TipOfTheDay : public ::testing::Test {
protected:
    void SetUp() override { GAppTesting::resetState(); }
    void TearDown() override { GAppTesting::resetState(); }
    TempRegistry registry;
};

} // namespace

TEST_F(TipOfTheDay, OurTipsAreTwentyEightAndHalfAreQuotations)
{
    CTipOfTheDay tips;
    GApp::setLastTip(1);
    tips.loadTips(kTips);
    ASSERT_EQ(tips.Count(), 28);
    int quotations = 0;
    for (int i = 1; i <= 28; ++i) {
        const auto tip = tips.tipText();
        ASSERT_TRUE(tip) << i;
        EXPECT_FALSE(tip->SubField(QStringLiteral("t")).isEmpty()) << i;
        if (!tip->SubField(QStringLiteral("a")).isEmpty())
            ++quotations;
        if (i == 1) {
            EXPECT_TRUE(tip->SubField(QStringLiteral("t")).contains(QStringLiteral("bienvenida"))) << "first tip";
        }
    }
    EXPECT_EQ(quotations, 14);
}

TEST_F(TipOfTheDay, EveryTipComesInTurnFromTheStoredPosition)
{
    struct Case {
        int stored;
        int firstShown;  // the tip a new panel shows first
    };
    const Case cases[] = {{1, 1}, {5, 5}, {28, 28}, {0, 1}, {29, 1}, {-3, 1}};
    for (const auto& c : cases) {
        std::vector<QString> all;
        GApp::setLastTip(1);
        CTipOfTheDay reference;
        reference.loadTips(kTips);
        for (int i = 0; i < 28; ++i)
            all.push_back(reference.tipText()->Text());

        GApp::setLastTip(c.stored);
        CTipOfTheDay tips;
        tips.loadTips(kTips);
        EXPECT_EQ(tips.tipText()->Text(), all[c.firstShown - 1]) << "stored " << c.stored;
        // Each click shows the very next tip, wrapping after the last.
        int expected = c.firstShown;
        for (int click = 0; click < 30; ++click) {
            expected = expected % 28 + 1;
            ASSERT_EQ(tips.nextTip(), all[expected - 1]) << "stored " << c.stored << ", click " << click;
        }
        EXPECT_EQ(GApp::LastTip(), expected % 28 + 1) << "stored " << c.stored;
    }
}

TEST_F(TipOfTheDay, AMissingResourceGivesNoTip)
{
    CTipOfTheDay tips;
    tips.loadTips(9999);
    EXPECT_EQ(tips.Count(), 0);
    EXPECT_FALSE(tips.tipText());
    EXPECT_EQ(tips.nextTip(), QString());
}

TEST_F(TipOfTheDay, TheHelpPageShowsTheStoredTipWithItsAuthor)
{
    // Tip 2 is a quotation; tip 3 a hint without "^a", whose author line stays empty.
    struct Case {
        int stored;
        const char16_t* text;
        const char16_t* author;
    };
    const Case cases[] = {
        {2, u"Lo bueno, si breve, dos veces bueno.", u"Baltasar Gracián"},
        {3, u"Cuanto más completa esté tu Bitácora Profesional", u""},
    };
    for (const auto& c : cases) {
        GApp::setLastTip(c.stored);
        HtmlView view;
        CBrowserHelpLoader loader;
        loader.Create(&view);
        const QStringList lines = view.plainText().split(QLatin1Char('\n'));
        const qsizetype heading = lines.indexOf(QStringLiteral("Truco del día"));
        ASSERT_GE(heading, 0) << c.stored;
        ASSERT_GT(lines.size(), heading + 2) << c.stored;
        EXPECT_TRUE(lines.at(heading + 1).startsWith(QString::fromUtf16(c.text))) << c.stored;
        EXPECT_EQ(lines.at(heading + 2).trimmed(), QString::fromUtf16(c.author)) << c.stored;
        EXPECT_FALSE(view.plainText().contains(QStringLiteral("${Tip"))) << c.stored;
        EXPECT_EQ(GApp::LastTip(), c.stored + 1) << "one place on per showing, stored " << c.stored;
    }
}
