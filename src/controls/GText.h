#pragma once

#include <QString>

class QPainter;
class QWidget;

// Measuring and rotating text.
namespace GText {

// The text's width and height in twips in the window's font; both 0 when the
// measuring fails (reported).
void StringHeightWidth(const QWidget* window, const QString& text, qint32& width, qint32& height);

// Draws the text turned by the angle (degrees, counter-clockwise) with its top-left
// corner at x, y of the painter. pitchAndFamily is kept for the callers' sake: the
// font name alone chooses the face here. weight is the 100..900 scale (0: normal).
void RotateText(float angle, QPainter* target, const QString& fontName, int pitchAndFamily, bool italic,
                int weight, float size, float x, float y, const QString& text);

} // namespace GText
