#include "controls/GUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

constexpr float kTwipsPerMm = 56.69f;

const QScreen* screenOf(const QWidget* widget)
{
    if (widget && widget->screen())
        return widget->screen();
    return QGuiApplication::primaryScreen();
}

double dpi(const QWidget* widget, bool horizontal)
{
    const QScreen* screen = screenOf(widget);
    const double value = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 0.0;
    return value > 0 ? value : 96.0;
}

} // namespace

namespace GUnits {

float twipsToInches(float twips) { return twips / float(TwipsPerInch); }
float inchesToTwips(float inches) { return inches * float(TwipsPerInch); }
float twipsToMm(float twips) { return twips / kTwipsPerMm; }
float mmToTwips(float mm) { return mm * kTwipsPerMm; }

double twipsPerPixelX(const QWidget* widget) { return 1440.0 / dpi(widget, true); }
double twipsPerPixelY(const QWidget* widget) { return 1440.0 / dpi(widget, false); }

int toPixelsX(double twips, const QWidget* widget) { return static_cast<int>(std::lround(twips / twipsPerPixelX(widget))); }
int toPixelsY(double twips, const QWidget* widget) { return static_cast<int>(std::lround(twips / twipsPerPixelY(widget))); }
int toTwipsX(double pixels, const QWidget* widget) { return static_cast<int>(std::lround(pixels * twipsPerPixelX(widget))); }
int toTwipsY(double pixels, const QWidget* widget) { return static_cast<int>(std::lround(pixels * twipsPerPixelY(widget))); }

void setGeometryTwips(QWidget* widget, const TwipsRect& rect)
{
    widget->setGeometry(toPixelsX(rect.left, widget), toPixelsY(rect.top, widget), toPixelsX(rect.width, widget),
                        toPixelsY(rect.height, widget));
}

} // namespace GUnits
