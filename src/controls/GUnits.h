#pragma once

class QWidget;

// Twips, inches and millimetres (56.69 twips per millimetre, as the label-sheet
// checks expect), and the screen's twips per pixel for laying windows out in twips.
namespace GUnits {

constexpr int TwipsPerInch = 1440;

float twipsToInches(float twips);
float inchesToTwips(float inches);
float twipsToMm(float twips);
float mmToTwips(float mm);

// 1440 divided by the logical dots per inch of the widget's screen (of the primary
// screen without a widget); 15 at 96 dots per inch.
double twipsPerPixelX(const QWidget* widget = nullptr);
double twipsPerPixelY(const QWidget* widget = nullptr);
// Twips to whole pixels and back, rounded to the nearest.
int toPixelsX(double twips, const QWidget* widget = nullptr);
int toPixelsY(double twips, const QWidget* widget = nullptr);
int toTwipsX(double pixels, const QWidget* widget = nullptr);
int toTwipsY(double pixels, const QWidget* widget = nullptr);
// A rectangle in twips, as windows are laid out.
struct TwipsRect {
    int left, top, width, height;
};
// Places the widget by a rectangle given in twips.
void setGeometryTwips(QWidget* widget, const TwipsRect& rect);

} // namespace GUnits
