#include "RecordingTextPicker.h"
#include "TestSupport.h"

#include "wizard/CUSSkillsLoader.h"
#include "wizard/CZQTESSkillsLoader.h"

#include <gtest/gtest.h>

TEST(USSkillSamples, TwentySixTradesOfSkillHeadings)
{
    TestSupport::ReportRecorder recorder;
    RecordingTextPicker all, short3;
    CUSSkillsLoader().LoadCareer(all);
    CZQTESSkillsLoader().LoadCareer(short3);
    EXPECT_TRUE(recorder.reports().empty());
    const QStringList names = all.names();
    ASSERT_EQ(names.size(), 26);
    EXPECT_EQ(names.first(), QStringLiteral("Administrative & Secretarial"));
    EXPECT_EQ(names.last(), QStringLiteral("Sales"));
    EXPECT_EQ(QStringList(names).removeDuplicates(), 0);
    for (const auto& [name, headings] : all.categories) {
        EXPECT_EQ(headings.size(), 20) << name.toStdString();
        EXPECT_EQ(QStringList(headings).removeDuplicates(), 0) << name.toStdString();
        for (const QString& heading : headings)
            EXPECT_TRUE(!heading.trimmed().isEmpty() && heading == heading.trimmed()) << name.toStdString();
    }
    EXPECT_EQ(short3.names(), names);
    for (const auto& [name, headings] : short3.categories)
        EXPECT_EQ(headings.size(), 3) << name.toStdString();
}
