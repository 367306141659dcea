#include "widgets/syscolors/SysColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr int kLastSysColor = 30; // COLOR_MENUBAR

struct Element {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The Windows screen elements by index, as the palette's roles show them.
constexpr Element kElements[kLastSysColor + 1] = {
    {QPalette::Active, QPalette::Button},          // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Active, QPalette::Mid},             // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::Text},            // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Active, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlight text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text},          // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Inactive, QPalette::WindowText},    // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
    {QPalette::Active, QPalette::NoRole},          // 25 unused: black
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Active, QPalette::Mid},             // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
};

} // namespace

namespace SysColors {

qint32 sysColor(int index)
{
    if (index < 0 || index > kLastSysColor || kElements[index].role == QPalette::NoRole)
        return 0;
    const QPalette palette = qGuiApp ? QGuiApplication::palette() : QPalette();
    return fromQColor(palette.color(kElements[index].group, kElements[index].role));
}

QColor toQColor(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

qint32 fromQColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

std::optional<qint32> translateOleColor(quint32 oleColor)
{
    switch (oleColor >> 24) {
    case 0x00: // plain RGB
    case 0x02: // palette-relative RGB
        return static_cast<qint32>(oleColor & 0x00FFFFFFu);
    case 0x80: {
        const quint32 index = oleColor & 0x00FFFFFFu;
        if (index > kLastSysColor)
            return std::nullopt;
        return sysColor(static_cast<int>(index));
    }
    default:
        return std::nullopt;
    }
}

} // namespace SysColors
