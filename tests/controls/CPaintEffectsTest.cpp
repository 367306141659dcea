/*
 * Paints small pictures held in memory onto a plain image through CPaintEffects, then reads single
 * pixels back. Each painter lives in an inner block so that it has finished before its image is
 * read or drawn elsewhere. The sample points are chosen to fall inside the drawn shape, on its
 * see-through part or outside the target area.
 */
#include "controls/CPaintEffects.h"
#include "TestSupport.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kPaintEffectsRed = 0x0000FF; // RGB value: red in the lowest byte
constexpr qint32 kWhite = 0xFFFFFF;
// Yellow is red plus green, hence the two lower bytes.
constexpr qint32 kYellow = 0x00FFFF;
constexpr qint32 kBlue = 0xFF0000;

QImage filled(int w, int h, const QColor& c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

} // namespace

TEST(CPaintEffects, TransparentPictureLetsTheMaskColourThrough)
{
    QImage source = filled(6, 6, Qt::red);
    {
        QPainter p(&source);
        // The blue square covers source pixels 2 to 3. Drawn at offset 1 it lands on 3 to 4, so
        // (3, 3) is blue, while (1, 1) is a red source pixel that must stay see-through and (8, 8)
        // lies outside the picture.
        p.fillRect(2, 2, 2, 2, Qt::blue);
    }
    QImage dest = filled(10, 10, Qt::green);
    {
        QPainter painter(&dest);
        CPaintEffects effects;
        effects.PaintTransparentStdPic(&painter, 1, 1, 6, 6, QVariant(source), 0, 0, kPaintEffectsRed);
    }
    EXPECT_EQ(dest.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(dest.pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(dest.pixelColor(8, 8), QColor(Qt::green));
}

TEST(CPaintEffects, DisabledPictureIsEmbossed)
{
    QImage source = filled(8, 8, Qt::white);
    {
        QPainter p(&source);
        // The black square covers 2 to 4 and its highlight, moved by one, 3 to 5. At (3, 3) both
        // apply and the shadow must win; (5, 5) has the highlight alone.
        p.fillRect(2, 2, 3, 3, Qt::black);
    }
    QImage dest = filled(8, 8, Qt::gray);
    {
        QPainter painter(&dest);
        CPaintEffects().PaintDisabledStdPic(&painter, 0, 0, 8, 8, QVariant(source), 0, 0, kWhite, kYellow, kBlue);
    }
    EXPECT_EQ(dest.pixelColor(3, 3), QColor(Qt::blue));   // dark pixel: shadow in place
    EXPECT_EQ(dest.pixelColor(5, 5), QColor(Qt::yellow)); // one down and right: highlight
    EXPECT_EQ(dest.pixelColor(0, 0), QColor(Qt::gray));   // light pixels stay transparent
}

TEST(CPaintEffects, NoPictureDrawsNothingAndAnUnknownKindIsRefused)
{
    QImage dest = filled(4, 4, Qt::green);
    TestSupport::ReportRecorder recorder;
    {
        QPainter painter(&dest);
        CPaintEffects effects;
        // An empty variant means no picture and is passed over in silence.
        effects.PaintTransparentStdPic(&painter, 0, 0, 4, 4, QVariant(), 0, 0, kPaintEffectsRed);
        EXPECT_TRUE(recorder.reports().empty());
        // A QPicture is a value of a kind that is not handled, so this call reports error 481 and
        // leaves the image as it was.
        effects.PaintTransparentStdPic(&painter, 0, 0, 4, 4, QVariant::fromValue(QPicture()), 0, 0, kPaintEffectsRed);
    }
    EXPECT_EQ(dest, filled(4, 4, Qt::green));
    ASSERT_EQ(recorder.reports().size(), 1u);
    EXPECT_EQ(recorder.reports()[0].number, 481);
    EXPECT_EQ(recorder.reports()[0].procedure, QStringLiteral("PaintTransparentStdPic"));
}

TEST(CPaintEffects, IconIsDrawnOnTheMaskColour)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::blue);
    QImage dest = filled(6, 6, Qt::green);
    {
        QPainter painter(&dest);
        // The icon fills pixels 1 to 4 of the target, so (0, 0) must keep its green.
        CPaintEffects().PaintTransparentStdPic(&painter, 1, 1, 4, 4, QVariant(QIcon(pixmap)), 0, 0, kPaintEffectsRed);
    }
    EXPECT_EQ(dest.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(dest.pixelColor(0, 0), QColor(Qt::green));
}
