#include "controls/GPainter.h"

#include "controls/CNullPainter.h"

#include <QGuiApplication>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr int kFallbackDpi = 96;

int dpiX(QPainter* hDC)
{
    const int dpi = hDC && hDC->device() ? hDC->device()->logicalDpiX() : 0;
    return dpi > 0 ? dpi : kFallbackDpi;
}

int dpiY(QPainter* hDC)
{
    const int dpi = hDC && hDC->device() ? hDC->device()->logicalDpiY() : 0;
    return dpi > 0 ? dpi : kFallbackDpi;
}

} // namespace

namespace GPainter {

std::shared_ptr<IPainter> NullPainter()
{
    static const std::shared_ptr<IPainter> shared = std::make_shared<CNullPainter>();
    return shared;
}

QString ApiErrorText(qint32 messageId)
{
    // No Windows message table here: every code is one the system does not describe.
    return QStringLiteral("Error (%1) not defined.").arg(messageId);
}

QFont makeFont(QPainter* hDC, const QString& faceName, float points, bool bold, bool italic,
               bool underline)
{
    QFont font = QGuiApplication::font();
    if (!faceName.isEmpty())
        font.setFamily(faceName);
    // MulDiv rounds halves away from zero.
    const int pixels = static_cast<int>(std::lround(roundEven(points) * double(dpiY(hDC)) / 72.0));
    if (pixels > 0)
        font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(false);
    return font;
}

double twipsPerPixelX(QPainter* hDC) { return kTwipsPerInch / dpiX(hDC); }
double twipsPerPixelY(QPainter* hDC) { return kTwipsPerInch / dpiY(hDC); }
int pixelsX(QPainter* hDC, double twips) { return roundEven(twips / twipsPerPixelX(hDC)); }
int pixelsY(QPainter* hDC, double twips) { return roundEven(twips / twipsPerPixelY(hDC)); }
int twipsX(QPainter* hDC, double pixels) { return roundEven(pixels * twipsPerPixelX(hDC)); }
int twipsY(QPainter* hDC, double pixels) { return roundEven(pixels * twipsPerPixelY(hDC)); }

int roundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace GPainter
