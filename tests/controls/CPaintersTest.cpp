/*
 * Checks the painter collection, which finds entries by position or by key, and the helper that
 * hands out the shared null painter. A lookup that misses is a normal answer and stays silent. An
 * Add or Remove that cannot be done is reported and leaves the collection as it was.
 */
#include "controls/CNullPainter.h"
#include "controls/CPainters.h"
#include "controls/GPainter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(CPainters, FindsPaintersByPositionOrKey)
{
    CPainters painters;
    auto a = std::make_shared<CNullPainter>();
    auto b = std::make_shared<CNullPainter>();
    painters.Add(a);
    painters.Add(b, QStringLiteral("second"));
    EXPECT_EQ(painters.Count(), 2);
    // Positions count from 1, so with two painters both 0 and 3 are out of range.
    EXPECT_EQ(painters.Item(1), a);
    EXPECT_EQ(painters.Item(2), b);
    // Keys are compared without regard to case.
    EXPECT_EQ(painters.Item(QStringLiteral("SECOND")), b);
    EXPECT_TRUE(painters.Exists(QStringLiteral("second")));

    TestSupport::ReportRecorder recorder;
    EXPECT_EQ(painters.Item(0), nullptr);
    EXPECT_EQ(painters.Item(3), nullptr);
    EXPECT_EQ(painters.Item(QStringLiteral("none")), nullptr);
    EXPECT_FALSE(painters.Exists(3));
    EXPECT_TRUE(recorder.reports().empty());

    std::vector<std::shared_ptr<IPainter>> inOrder;
    for (const auto& entry : painters)
        inOrder.push_back(entry.painter);
    // Iteration follows the order of adding, whether or not an entry has a key.
    EXPECT_EQ(inOrder, (std::vector<std::shared_ptr<IPainter>>{a, b}));
}

TEST(CPainters, ReportsRemovingWhatIsNotThereAndARepeatedKey)
{
    TestSupport::ReportRecorder recorder;
    CPainters painters;
    painters.Add(GPainter::NullPainter(), QStringLiteral("k"));
    // The key is taken, so this painter is not added.
    painters.Add(GPainter::NullPainter(), QStringLiteral("k"));
    EXPECT_EQ(painters.Count(), 1);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CPainters"), QStringLiteral("Add")));

    painters.Remove(QStringLiteral("nothing"));
    painters.Remove(5);
    EXPECT_EQ(painters.Count(), 1);
    // One report from the repeated key and two from the failed removals.
    EXPECT_EQ(recorder.reports().size(), 3u);

    painters.Remove(QStringLiteral("k"));
    EXPECT_EQ(painters.Count(), 0);
    EXPECT_EQ(recorder.reports().size(), 3u);
}

TEST(GPainter, SharesOneNullPainterAndDescribesUnknownCodes)
{
    // Compares pointers: both calls must return the same object.
    EXPECT_EQ(GPainter::NullPainter(), GPainter::NullPainter());
    EXPECT_EQ(GPainter::ApiErrorText(12345), QStringLiteral("Error (12345) not defined."));
}
