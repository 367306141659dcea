#pragma once

#include "printing/IDrawDevice.h"

class QPaintDevice;

// What the printer and the picture share: the position, the units, the font and
// the text, rule and box drawing over a painter in paper coordinates. A surface
// says its resolution, its drawing area and its unprintable margins, and hands
// out the painter of the current page.
class CDrawSurface : public IDrawDevice {
public:
    CDrawSurface();
    ~CDrawSurface() override;

    double currentX() const override;
    void setCurrentX(double value) override;
    double currentY() const override;
    void setCurrentY(double value) override;

    int scaleMode() const override { return m_scaleMode; }
    void setScaleMode(int mode) override;
    void setUserScale(double left, double top, double width, double height) override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    double scaleX(double value, int fromMode, int toMode) const override;
    double scaleY(double value, int fromMode, int toMode) const override;

    QFont font() const override { return m_font; }
    void setFont(const QFont& font) override { m_font = font; }
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    void print(const QString& text, bool lineBreak) override;

    QColor foreColor() const override { return m_foreColor; }
    void setForeColor(const QColor& color) override { m_foreColor = color; }
    void setBackColor(const QColor& color) override { m_backColor = color; }
    void setDrawStyle(int style) override { m_drawStyle = style; }
    void setDrawWidth(int pixels) override { m_drawWidth = pixels < 1 ? 1 : pixels; }
    void line(double x1, double y1, double x2, double y2, const QColor& color, bool box, bool fill) override;

    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;

protected:
    // Dots per inch across and down.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // The drawing area in device pixels.
    virtual double areaWidth() const = 0;
    virtual double areaHeight() const = 0;
    // The device the fonts are measured on.
    virtual QPaintDevice* metricsDevice() const = 0;

    QColor backColor() const { return m_backColor; }
    // The position goes back to the top-left corner of the drawing area.
    void home();

private:
    // Device pixels per unit of the mode, across and down (user scale included).
    double pixelsPerUnitX(int mode) const;
    double pixelsPerUnitY(int mode) const;
    double toPixelsX(double x) const;
    double toPixelsY(double y) const;
    double lineHeightPixels() const;
    double widthPixels(const QString& line) const;
    void drawLine(const QString& text);

    double m_x = 0;
    double m_y = 0;
    int m_scaleMode = Twips;
    double m_userLeft = 0;
    double m_userTop = 0;
    double m_userWidth = 0;
    double m_userHeight = 0;
    QFont m_font;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    int m_drawStyle = Solid;
    int m_drawWidth = 1;
};
