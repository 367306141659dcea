#pragma once

#include <QString>
#include <memory>

class IPainter;
class QFont;
class QPainter;

// Shared pieces of the rich label's painters.
namespace GPainter {

// The one shared painter that paints nothing.
std::shared_ptr<IPainter> NullPainter();
// The system's text for an error code, or "Error (<code>) not defined.".
QString ApiErrorText(qint32 messageId);

// A font whose character height is the size in points at the device's vertical resolution
// (size rounded to a whole number first). An empty face is the application's font.
QFont makeFont(QPainter* hDC, const QString& faceName, float points, bool bold, bool italic,
               bool underline);

// Twips and pixels of the painter's device; results rounded to whole numbers, halves to even.
double twipsPerPixelX(QPainter* hDC);
double twipsPerPixelY(QPainter* hDC);
int pixelsX(QPainter* hDC, double twips);
int pixelsY(QPainter* hDC, double twips);
int twipsX(QPainter* hDC, double pixels);
int twipsY(QPainter* hDC, double pixels);
// Rounds to the nearest whole number, halves to the even one.
int roundEven(double value);

} // namespace GPainter
