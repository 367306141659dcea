/*
 * Turns coordinates and text given in the caller's units into painting on the current page. The
 * position is held in device pixels from the corner of the drawing area, and each unit is
 * converted through pixels on the way in and out, so changing the scale mode never moves it. The
 * physical offset is added only when painting. When there is no painter nothing is drawn, but the
 * position still advances.
 */
#include "printing/CDrawSurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Twips in one unit of the mode (pixels and the user scale are worked out apart).
double twipsPerUnit(int mode, bool across)
{
    // Characters are the one mode here whose unit differs by direction: 120 twips across, 240
    // down. Twips and unknown modes both fall to 1.
    switch (mode) {
    case IDrawDevice::Points:
        return 20.0;
    case IDrawDevice::Characters:
        return across ? 120.0 : 240.0;
    case IDrawDevice::Inches:
        return 1440.0;
    case IDrawDevice::Millimeters:
        return 1440.0 / 25.4;
    case IDrawDevice::Centimeters:
        return 1440.0 / 2.54;
    default:
        return 1.0;
    }
}

QStringList splitLines(const QString& text)
{
    // The pair comes first in the pattern so that "\r\n" counts as one break, not two. Empty text
    // still yields one empty line, so its height is one line and not zero.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

} // namespace

CDrawSurface::CDrawSurface() = default;
CDrawSurface::~CDrawSurface() = default;

// At 600 dpi a pixel is 2.4 twips. A resolution of zero or less falls back to 15 twips, which is
// 96 dpi, and keeps the later divisions valid.
double CDrawSurface::twipsPerPixelX() const { return dpiX() > 0 ? 1440.0 / dpiX() : 15.0; }
double CDrawSurface::twipsPerPixelY() const { return dpiY() > 0 ? 1440.0 / dpiY() : 15.0; }

// Millimetres at 600 dpi give 56.69 / 2.4, about 23.6 pixels. A user width of zero gives 1, so
// callers can divide by the result.
double CDrawSurface::pixelsPerUnitX(int mode) const
{
    if (mode == Pixels)
        return 1.0;
    if (mode == User)
        return m_userWidth != 0 ? areaWidth() / m_userWidth : 1.0;
    return twipsPerUnit(mode, true) / twipsPerPixelX();
}

double CDrawSurface::pixelsPerUnitY(int mode) const
{
    if (mode == Pixels)
        return 1.0;
    if (mode == User)
        return m_userHeight != 0 ? areaHeight() / m_userHeight : 1.0;
    return twipsPerUnit(mode, false) / twipsPerPixelY();
}

double CDrawSurface::toPixelsX(double x) const
{
    // The user origin is taken off before scaling; currentX adds it back after dividing, and the
    // two must stay exact inverses.
    return (x - (m_scaleMode == User ? m_userLeft : 0.0)) * pixelsPerUnitX(m_scaleMode);
}

double CDrawSurface::toPixelsY(double y) const
{
    return (y - (m_scaleMode == User ? m_userTop : 0.0)) * pixelsPerUnitY(m_scaleMode);
}

double CDrawSurface::currentX() const
{
    return m_x / pixelsPerUnitX(m_scaleMode) + (m_scaleMode == User ? m_userLeft : 0.0);
}

void CDrawSurface::setCurrentX(double value) { m_x = toPixelsX(value); }

double CDrawSurface::currentY() const
{
    return m_y / pixelsPerUnitY(m_scaleMode) + (m_scaleMode == User ? m_userTop : 0.0);
}

void CDrawSurface::setCurrentY(double value) { m_y = toPixelsY(value); }

void CDrawSurface::setScaleMode(int mode)
{
    // The width and height arguments are worked out while the old mode is still in force, and
    // setUserScale then changes the mode. If the user scale is already active, it is kept
    // untouched.
    if (mode == User) {
        // Switching to the user scale keeps the units in use until one is given.
        if (m_scaleMode != User)
            setUserScale(0, 0, scaleWidth(), scaleHeight());
        return;
    }
    m_scaleMode = mode;
}

void CDrawSurface::setUserScale(double left, double top, double width, double height)
{
    m_scaleMode = User;
    m_userLeft = left;
    m_userTop = top;
    m_userWidth = width;
    m_userHeight = height;
}

double CDrawSurface::scaleWidth() const { return areaWidth() / pixelsPerUnitX(m_scaleMode); }
double CDrawSurface::scaleHeight() const { return areaHeight() / pixelsPerUnitY(m_scaleMode); }

// Converts a length, not a position: the user origin plays no part.
double CDrawSurface::scaleX(double value, int fromMode, int toMode) const
{
    return value * pixelsPerUnitX(fromMode) / pixelsPerUnitX(toMode);
}

double CDrawSurface::scaleY(double value, int fromMode, int toMode) const
{
    return value * pixelsPerUnitY(fromMode) / pixelsPerUnitY(toMode);
}

double CDrawSurface::lineHeightPixels() const { return QFontMetricsF(m_font, metricsDevice()).height(); }

double CDrawSurface::widthPixels(const QString& line) const
{
    return QFontMetricsF(m_font, metricsDevice()).horizontalAdvance(line);
}

double CDrawSurface::textWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, widthPixels(line));
    return widest / pixelsPerUnitX(m_scaleMode);
}

double CDrawSurface::textHeight(const QString& text) const
{
    return splitLines(text).size() * lineHeightPixels() / pixelsPerUnitY(m_scaleMode);
}

// The position marks the top of the line while Qt draws from the baseline, hence the added ascent.
void CDrawSurface::drawLine(const QString& text)
{
    QPainter* p = painter();
    if (p && !text.isEmpty()) {
        p->save();
        p->setFont(m_font);
        p->setPen(m_foreColor);
        const QFontMetricsF metrics(m_font, p->device());
        p->drawText(QPointF(physicalOffsetX() + m_x, physicalOffsetY() + m_y + metrics.ascent()), text);
        p->restore();
    }
    m_x += widthPixels(text);
}

// Each break returns to the left edge of the drawing area, not to where the text began. Without
// lineBreak, "A\r\nB" leaves the position just after B.
void CDrawSurface::print(const QString& text, bool lineBreak)
{
    const QStringList lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        drawLine(lines.at(i));
        if (i + 1 < lines.size() || lineBreak) {
            m_x = 0;
            m_y += lineHeightPixels();
        }
    }
}

void CDrawSurface::line(double x1, double y1, double x2, double y2, const QColor& color, bool box, bool fill)
{
    const QPointF a(physicalOffsetX() + toPixelsX(x1), physicalOffsetY() + toPixelsY(y1));
    const QPointF b(physicalOffsetX() + toPixelsX(x2), physicalOffsetY() + toPixelsY(y2));
    if (QPainter* p = painter()) {
        p->save();
        QPen pen(color);
        pen.setWidth(m_drawWidth);
        pen.setStyle(m_drawStyle == Dot ? Qt::DotLine : m_drawStyle == Dash ? Qt::DashLine : Qt::SolidLine);
        p->setPen(pen);
        // Normalizing lets a box be given by any two opposite corners. The fill flag has no effect
        // unless box is set too.
        const QRectF rect = QRectF(a, b).normalized();
        if (box && fill)
            p->fillRect(rect, color);
        else if (box)
            p->drawRect(rect);
        else
            p->drawLine(a, b);
        p->restore();
    }
    m_x = toPixelsX(x2);
    m_y = toPixelsY(y2);
}

void CDrawSurface::home()
{
    m_x = 0;
    m_y = 0;
}
