#pragma once

#include <QVariant>

class QImage;
class QPainter;

// Paints a picture normally, with one colour left transparent, or in the embossed look
// of a disabled picture. Areas are in pixels. A picture is a QImage or QPixmap (a bitmap)
// or a QIcon; no picture draws nothing, any other kind is refused (error 481, reported).
// Colours are OLE colours: RGB values or system colour references.
class CPaintEffects {
public:
    void PaintDisabledStdPic(QPainter* dest, int x, int y, int width, int height, const QVariant& picture, int srcX,
                             int srcY, qint32 maskColor, qint32 highlightColor, qint32 shadowColor);
    // The source's dark pixels appear in the highlight colour one pixel down and right and
    // in the shadow colour in place; its light pixels and the mask colour stay transparent.
    void PaintDisabledDC(QPainter* dest, int x, int y, int width, int height, const QImage& source, int srcX,
                         int srcY, qint32 maskColor, qint32 highlightColor, qint32 shadowColor);
    // The source area's pixels of the mask colour stay transparent.
    void PaintTransparentDC(QPainter* dest, int x, int y, int width, int height, const QImage& source, int srcX,
                            int srcY, qint32 maskColor);
    void PaintTransparentStdPic(QPainter* dest, int x, int y, int width, int height, const QVariant& picture,
                                int srcX, int srcY, qint32 maskColor);
    void PaintNormalStdPic(QPainter* dest, int x, int y, int width, int height, const QVariant& picture, int srcX,
                           int srcY);
};
