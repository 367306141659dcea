#include "controls/CHyperlink.h"

#include <gtest/gtest.h>

namespace {
CHyperlink link(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 height = 200)
{
    CHyperlink l;
    l.setX1(x1);
    l.setY1(y1);
    l.setX2(x2);
    l.setY2(y2);
    l.setTextHeight(height);
    return l;
}

struct HitCase {
    qint32 x, y;
    bool inside;
};
} // namespace

TEST(CHyperlink, OneLineHitsBetweenItsEnds)
{
    const CHyperlink l = link(100, 300, 900, 300);
    const HitCase cases[] = {
        {100, 300, true}, {900, 500, true}, {500, 400, true},
        {99, 400, false}, {901, 400, false}, {500, 299, false}, {500, 501, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l.PosInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(CHyperlink, SeveralLinesHitOnTheFirstAndLastOnly)
{
    const CHyperlink l = link(600, 0, 400, 400);
    const HitCase cases[] = {
        {700, 100, true},   // first line, right of the start
        {500, 100, false},  // first line, left of the start
        {300, 450, true},   // last line, left of the end
        {500, 450, false},  // last line, right of the end
        {300, 300, false},  // between the lines' bands
    };
    for (const auto& c : cases)
        EXPECT_EQ(l.PosInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(CHyperlink, AnUnfinishedLinkNeverHits)
{
    CHyperlink l;
    l.setTextHeight(200);
    EXPECT_EQ(l.X2(), -1);
    EXPECT_EQ(l.Y2(), -1);
    EXPECT_FALSE(l.PosInside(0, 0));
}
