#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// A surface that layout code draws on in the old printer-object way: a current
// position, a unit of measure (the scale mode), a current font, text printed at
// the position, rules and boxes, pages. The printer and the picture implement it.
// Positions are measured from the drawing area's top-left corner (on the printer
// the printable area, which starts at the physical offsets from the paper's edge).
class IDrawDevice {
public:
    // Scale-mode codes: 0 user scale, 1 twips, 2 points, 3 pixels, 4 characters,
    // 5 inches, 6 millimetres, 7 centimetres.
    enum ScaleModes { User = 0, Twips = 1, Points = 2, Pixels = 3, Characters = 4, Inches = 5, Millimeters = 6,
                      Centimeters = 7 };
    // Line styles of the rules and boxes.
    enum DrawStyles { Solid = 0, Dash = 1, Dot = 2 };

    virtual ~IDrawDevice() = default;

    virtual bool isPrinter() const = 0;

    virtual double currentX() const = 0;
    virtual void setCurrentX(double value) = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentY(double value) = 0;

    virtual int scaleMode() const = 0;
    virtual void setScaleMode(int mode) = 0;
    // The user scale (mode 0): the drawing area's left, top, width and height in user units.
    virtual void setUserScale(double left, double top, double width, double height) = 0;
    // The drawing area's size in the current unit.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    // A horizontal (vertical) length converted between two scale modes.
    virtual double scaleX(double value, int fromMode, int toMode) const = 0;
    virtual double scaleY(double value, int fromMode, int toMode) const = 0;

    virtual QFont font() const = 0;
    virtual void setFont(const QFont& font) = 0;
    // Measures in the current unit at the device's resolution; a line break makes
    // the width that of the widest line and the height that of all lines.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;
    // The text with its top at the current position; the position ends after it,
    // or at the start of the next line when lineBreak is set.
    virtual void print(const QString& text, bool lineBreak) = 0;

    virtual QColor foreColor() const = 0;
    virtual void setForeColor(const QColor& color) = 0;
    virtual void setBackColor(const QColor& color) = 0;
    virtual void setDrawStyle(int style) = 0;
    // Line width in device pixels.
    virtual void setDrawWidth(int pixels) = 0;
    // A line, or with box a rectangle (filled with the colour when fill), in the current unit.
    virtual void line(double x1, double y1, double x2, double y2, const QColor& color, bool box, bool fill) = 0;

    virtual void cls() = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void killDoc() = 0;

    // The painter over the current page in paper coordinates (device pixels from
    // the paper's top-left corner), for drawing that does its own layout; none
    // when the device cannot draw.
    virtual QPainter* painter() = 0;
    // The unprintable left and top margins in device pixels (0 on a picture).
    virtual double physicalOffsetX() const = 0;
    virtual double physicalOffsetY() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
};
