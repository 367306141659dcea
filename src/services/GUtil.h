#pragma once

#include "core/GUtilCore.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QPaintDevice;
class QWidget;

// Window placement against the screen, the work area or another window; the
// mouse cursor; the clipboard; redraw switching; running a program and waiting
// for it; unique names. Positions are screen pixels; halves round to the nearest
// pixel (ties to even).
namespace GUtil {

void centerOnScreen(QWidget* window);
// On the reference window's client area; with relativeToOrigin the client
// area's own corner counts as (0, 0) (a window inside the reference one).
void centerOnWindow(QWidget* window, QWidget* reference, bool relativeToOrigin);
// Top edge of the work area, centred across the screen.
void toUpperCenterWorkArea(QWidget* window);
void toUpperLeftCorner(QWidget* window, QWidget* reference, bool relativeToOrigin);
void toUpperRightCorner(QWidget* window, QWidget* reference, bool relativeToOrigin);
void toLowerLeftCorner(QWidget* window, QWidget* reference, bool relativeToOrigin);
void toLowerRightCorner(QWidget* window, QWidget* reference, bool relativeToOrigin);
// At the reference window's right edge, level with its top.
void toRight(QWidget* window, QWidget* reference);
// Below the reference window with its left and width; the height reaches the
// work area's bottom when toWorkAreaBottom.
void toUnder(QWidget* window, QWidget* reference, bool toWorkAreaBottom);
// The mouse cursor to the middle of the window; no window does nothing.
void CenterCursor(QWidget* window);

qint32 toWinBOOL(bool value);
// The larger (smaller) of the two; the first when equal.
qint32 Max(qint32 a, qint32 b);
qint32 min(qint32 a, qint32 b);
// The value when above 0, else 0.
qint32 ValidateMetrics(qint32 value);
// Drawing of the control off (around bulk changes) or on again.
void SetRedraw(QWidget* control, bool redraw);

// Empties the clipboard: non-zero when done, 0 without a clipboard.
qint32 flushClipboard();
// Whether the clipboard holds anything at all.
bool bIsClipboardAvailable();

// Runs the program with its arguments (each handed over as it is: no shell, no
// command line to split) and waits, with the interface still answering, until
// it ends or stopWaiting is called. True when it started and ended. A program
// still running when the wait stops keeps running. The flag has no effect.
bool ExecCmd(const QString& program, const QStringList& arguments, bool flag = false);
// Ends the innermost ExecCmd wait (which then gives False).
void stopWaiting();


// Colour planes times bits per pixel of the device.
float DeviceColorDepth(QPaintDevice* device);
// 2 to the power of the device's bits per pixel.
double DeviceColors(QPaintDevice* device);
// The colour's red (lowest byte), green and blue as an array counted from 0.
QVariant invRgb(qint32 colour);

} // namespace GUtil
