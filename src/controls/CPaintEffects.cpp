/*
 * Draws bitmaps and icons with a transparent colour or an embossed look by working on the pixels
 * of a temporary image. The StdPic methods find out the kind of picture and turn it into a bitmap,
 * and the DC methods do the colour work; PaintNormalStdPic draws straight to the target. Space the
 * picture does not cover is filled with the mask colour beforehand, so that it drops out together
 * with the masked pixels. Nothing is kept between calls.
 */
#include "controls/CPaintEffects.h"

#include "controls/CColor.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "widgets/syscolors/SysColors.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

enum class PictureKind { None, Bitmap, Icon };

PictureKind kindOf(const QVariant& picture)
{
    // Tested before the type, so that an empty value means nothing to draw instead of raising
    // error 481.
    if (!picture.isValid() || picture.isNull())
        return PictureKind::None;
    switch (picture.typeId()) {
    case QMetaType::QImage:
    case QMetaType::QPixmap: return PictureKind::Bitmap;
    case QMetaType::QIcon: return PictureKind::Icon;
    default: raiseError(481, QStringLiteral("CPaintEffects"), QStringLiteral("Invalid picture"));
    }
}

// Call this only after kindOf has answered Bitmap, as anything that is not a QImage is read as a
// QPixmap.
QImage bitmapOf(const QVariant& picture)
{
    return picture.typeId() == QMetaType::QImage ? picture.value<QImage>() : picture.value<QPixmap>().toImage();
}

// Turns a system colour reference into its RGB value; a colour that cannot be translated counts as
// 0.
QColor translated(qint32 oleColor)
{
    return CColor::toQColor(SysColors::translateOleColor(static_cast<quint32>(oleColor)).value_or(0));
}

// The source area as 32-bit pixels; outside the source stays the fill colour.
QImage area(const QImage& source, int srcX, int srcY, int width, int height, const QColor& fill)
{
    QImage copy(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    copy.fill(fill);
    QPainter painter(&copy);
    // Source pixels replace the fill, alpha included. With ordinary blending a half-transparent
    // pixel would mix with the fill colour and no longer have its own.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source, srcX, srcY, width, height);
    return copy;
}

// An icon drawn on a bitmap filled with the mask colour.
QImage iconBitmap(const QIcon& icon, int width, int height, const QColor& mask)
{
    QImage bitmap(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32);
    bitmap.fill(mask);
    QPainter painter(&bitmap);
    // Ordinary blending is wanted here: the icon's transparent parts let the mask colour show,
    // which the callers' next step leaves out.
    icon.paint(&painter, 0, 0, width, height);
    return bitmap;
}

} // namespace

void CPaintEffects::PaintTransparentDC(QPainter* dest, int x, int y, int width, int height, const QImage& source,
                                       int srcX, int srcY, qint32 maskColor)
{
    guarded("CPaintEffects", "PaintTransparentDC", [&] {
        if (!dest || width <= 0 || height <= 0)
            return;
        // The alpha byte is cut off here and in the comparison below, so a pixel matches by its
        // colour alone, however opaque it is.
        const QRgb mask = translated(maskColor).rgb() & 0xFFFFFF;
        // A copy, so the caller's image keeps its pixels. With a source 16 pixels wide and a width
        // of 20, the last 4 columns hold the mask colour and turn transparent below.
        QImage picture = area(source, srcX, srcY, width, height, translated(maskColor));
        for (int row = 0; row < picture.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row));
            for (int col = 0; col < picture.width(); ++col)
                if ((line[col] & 0xFFFFFF) == mask)
                    line[col] = qRgba(0, 0, 0, 0);
        }
        dest->drawImage(x, y, picture);
    });
}

void CPaintEffects::PaintDisabledDC(QPainter* dest, int x, int y, int width, int height, const QImage& source,
                                    int srcX, int srcY, qint32 maskColor, qint32 highlightColor, qint32 shadowColor)
{
    guarded("CPaintEffects", "PaintDisabledDC", [&] {
        if (!dest || width <= 0 || height <= 0)
            return;
        const QRgb mask = translated(maskColor).rgb() & 0xFFFFFF;
        const QImage picture = area(source, srcX, srcY, width, height, translated(maskColor));
        // One bit per pixel: dark pixels are drawn, light ones and the mask colour are not.
        QImage highlight(width, height, QImage::Format_ARGB32);
        QImage shadow(width, height, QImage::Format_ARGB32);
        highlight.fill(Qt::transparent);
        shadow.fill(Qt::transparent);
        // QColor::rgb returns a fully opaque value, so the pixels set below cover the target
        // completely.
        const QRgb lit = translated(highlightColor).rgb();
        const QRgb dark = translated(shadowColor).rgb();
        for (int row = 0; row < height; ++row) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
            for (int col = 0; col < width; ++col) {
                const QRgb pixel = line[col];
                // qGray weighs red, green and blue 11, 16 and 5 parts in 32. Pure red gives 255 *
                // 11 / 32 = 87 and is drawn as dark; yellow gives 255 * 27 / 32 = 215 and is
                // skipped.
                if ((pixel & 0xFFFFFF) == mask || qGray(pixel) >= 128)
                    continue;
                highlight.setPixel(col, row, lit);
                shadow.setPixel(col, row, dark);
            }
        }
        dest->save();
        // Keeps the shifted highlight inside the area: 16 columns moved by one would otherwise
        // reach into a 17th. The save and restore around it give the caller's own clip back.
        dest->setClipRect(x, y, width, height);
        dest->drawImage(x + 1, y + 1, highlight);
        // Drawn second, so that the shadow stays on top where the two copies overlap.
        dest->drawImage(x, y, shadow);
        dest->restore();
    });
}

void CPaintEffects::PaintTransparentStdPic(QPainter* dest, int x, int y, int width, int height,
                                           const QVariant& picture, int srcX, int srcY, qint32 maskColor)
{
    guarded("CPaintEffects", "PaintTransparentStdPic", [&] {
        switch (kindOf(picture)) {
        case PictureKind::None: return;
        case PictureKind::Bitmap:
            PaintTransparentDC(dest, x, y, width, height, bitmapOf(picture), srcX, srcY, maskColor);
            return;
        case PictureKind::Icon:
            // The icon is painted at the target size from its own corner, so the source offsets do
            // not apply and 0, 0 is passed.
            PaintTransparentDC(dest, x, y, width, height,
                               iconBitmap(picture.value<QIcon>(), width, height, translated(maskColor)), 0, 0,
                               maskColor);
            return;
        }
    });
}

void CPaintEffects::PaintDisabledStdPic(QPainter* dest, int x, int y, int width, int height, const QVariant& picture,
                                        int srcX, int srcY, qint32 maskColor, qint32 highlightColor,
                                        qint32 shadowColor)
{
    guarded("CPaintEffects", "PaintDisabledStdPic", [&] {
        switch (kindOf(picture)) {
        case PictureKind::None: return;
        case PictureKind::Bitmap:
            PaintDisabledDC(dest, x, y, width, height, bitmapOf(picture), srcX, srcY, maskColor, highlightColor,
                            shadowColor);
            return;
        case PictureKind::Icon:
            // The icon's uncovered pixels hold the mask colour, so PaintDisabledDC gives them
            // neither highlight nor shadow.
            PaintDisabledDC(dest, x, y, width, height,
                            iconBitmap(picture.value<QIcon>(), width, height, translated(maskColor)), 0, 0, maskColor,
                            highlightColor, shadowColor);
            return;
        }
    });
}

void CPaintEffects::PaintNormalStdPic(QPainter* dest, int x, int y, int width, int height, const QVariant& picture,
                                      int srcX, int srcY)
{
    guarded("CPaintEffects", "PaintNormalStdPic", [&] {
        // Checked before the kind, so without a target even an unsupported picture raises nothing
        // here. In the two methods above the kind is checked first.
        if (!dest)
            return;
        switch (kindOf(picture)) {
        case PictureKind::None: return;
        case PictureKind::Bitmap: dest->drawImage(x, y, bitmapOf(picture), srcX, srcY, width, height); return;
        case PictureKind::Icon: picture.value<QIcon>().paint(dest, x, y, width, height); return;
        }
    });
}
