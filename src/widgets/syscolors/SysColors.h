#pragma once

#include <QColor>
#include <QtGlobal>
#include <optional>

// Stand-in for the Windows colour services. Colours are RGB values (red + 256 * green +
// 65536 * blue); a system colour reference has its high bit set and the system colour
// index (COLOR_BTNFACE = 15 and so on) in its low bits. System colours come from the
// application's palette.
namespace SysColors {

// OleTranslateColor without a palette: an RGB value comes back unchanged, a system colour
// reference becomes that element's current RGB value; anything else is refused.
std::optional<qint32> translateOleColor(quint32 oleColor);
// GetSysColor: the current RGB value of a screen element, 0 for an unknown index.
qint32 sysColor(int index);
// An RGB value as a colour, and back.
QColor toQColor(qint32 rgb);
qint32 fromQColor(const QColor& color);

} // namespace SysColors
