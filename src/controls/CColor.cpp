#include "controls/CColor.h"

#include "core/CException.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "widgets/syscolors/SysColors.h"

#include <QColor>

namespace {

struct NamedColor {
    const char* name;
    const char* html;
};

// CSS colour keywords (without aqua, fuchsia and the "grey" spellings but LightGrey),
// then the program's own colours from 138 on.
constexpr NamedColor kTable[CColor::kNamedColors] = {
    {"AliceBlue", "#f0f8ff"}, {"AntiqueWhite", "#faebd7"}, {"Aquamarine", "#7fffd4"},
    {"Azure", "#f0ffff"}, {"Beige", "#f5f5dc"}, {"Bisque", "#ffe4c4"},
    {"Black", "#000000"}, {"BlanchedAlmond", "#ffebcd"}, {"Blue", "#0000ff"},
    {"BlueViolet", "#8a2be2"}, {"Brown", "#a52a2a"}, {"BurlyWood", "#deb887"},
    {"CadetBlue", "#5f9ea0"}, {"Chartreuse", "#7fff00"}, {"Chocolate", "#d2691e"},
    {"Coral", "#ff7f50"}, {"CornflowerBlue", "#6495ed"}, {"Cornsilk", "#fff8dc"},
    {"Crimson", "#dc143c"}, {"Cyan", "#00ffff"}, {"DarkBlue", "#00008b"},
    {"DarkCyan", "#008b8b"}, {"DarkGoldenrod", "#b8860b"}, {"DarkGray", "#a9a9a9"},
    {"DarkGreen", "#006400"}, {"DarkKhaki", "#bdb76b"}, {"DarkMagenta", "#8b008b"},
    {"DarkOliveGreen", "#556b2f"}, {"DarkOrange", "#ff8c00"}, {"DarkOrchid", "#9932cc"},
    {"DarkRed", "#8b0000"}, {"DarkSalmon", "#e9967a"}, {"DarkSeaGreen", "#8fbc8f"},
    {"DarkSlateBlue", "#483d8b"}, {"DarkSlateGray", "#2f4f4f"}, {"DarkTurquoise", "#00ced1"},
    {"DarkViolet", "#9400d3"}, {"DeepPink", "#ff1493"}, {"DeepSkyBlue", "#00bfff"},
    {"DimGray", "#696969"}, {"DodgerBlue", "#1e90ff"}, {"FireBrick", "#b22222"},
    {"FloralWhite", "#fffaf0"}, {"ForestGreen", "#228b22"}, {"Gainsboro", "#dcdcdc"},
    {"GhostWhite", "#f8f8ff"}, {"Gold", "#ffd700"}, {"Goldenrod", "#daa520"},
    {"Gray", "#808080"}, {"Green", "#008000"}, {"GreenYellow", "#adff2f"},
    {"Honeydew", "#f0fff0"}, {"HotPink", "#ff69b4"}, {"IndianRed", "#cd5c5c"},
    {"Indigo", "#4b0082"}, {"Ivory", "#fffff0"}, {"Khaki", "#f0e68c"},
    {"Lavender", "#e6e6fa"}, {"LavenderBlush", "#fff0f5"}, {"LawnGreen", "#7cfc00"},
    {"LemonChiffon", "#fffacd"}, {"LightBlue", "#add8e6"}, {"LightCoral", "#f08080"},
    {"LightCyan", "#e0ffff"}, {"LightGoldenrodYellow", "#fafad2"}, {"LightGreen", "#90ee90"},
    {"LightGrey", "#d3d3d3"}, {"LightPink", "#ffb6c1"}, {"LightSalmon", "#ffa07a"},
    {"LightSeaGreen", "#20b2aa"}, {"LightSkyBlue", "#87cefa"}, {"LightSlateGray", "#778899"},
    {"LightSteelBlue", "#b0c4de"}, {"LightYellow", "#ffffe0"}, {"Lime", "#00ff00"},
    {"LimeGreen", "#32cd32"}, {"Linen", "#faf0e6"}, {"Magenta", "#ff00ff"},
    {"Maroon", "#800000"}, {"MediumAquamarine", "#66cdaa"}, {"MediumBlue", "#0000cd"},
    {"MediumOrchid", "#ba55d3"}, {"MediumPurple", "#9370db"}, {"MediumSeaGreen", "#3cb371"},
    {"MediumSlateBlue", "#7b68ee"}, {"MediumSpringGreen", "#00fa9a"}, {"MediumTurquoise", "#48d1cc"},
    {"MediumVioletRed", "#c71585"}, {"MidnightBlue", "#191970"}, {"MintCream", "#f5fffa"},
    {"MistyRose", "#ffe4e1"}, {"Moccasin", "#ffe4b5"}, {"NavajoWhite", "#ffdead"},
    {"Navy", "#000080"}, {"OldLace", "#fdf5e6"}, {"Olive", "#808000"},
    {"OliveDrab", "#6b8e23"}, {"Orange", "#ffa500"}, {"OrangeRed", "#ff4500"},
    {"Orchid", "#da70d6"}, {"PaleGoldenrod", "#eee8aa"}, {"PaleGreen", "#98fb98"},
    {"PaleTurquoise", "#afeeee"}, {"PaleVioletRed", "#db7093"}, {"PapayaWhip", "#ffefd5"},
    {"PeachPuff", "#ffdab9"}, {"Peru", "#cd853f"}, {"Pink", "#ffc0cb"},
    {"Plum", "#dda0dd"}, {"PowderBlue", "#b0e0e6"}, {"Purple", "#800080"},
    {"Red", "#ff0000"}, {"RosyBrown", "#bc8f8f"}, {"RoyalBlue", "#4169e1"},
    {"SaddleBrown", "#8b4513"}, {"Salmon", "#fa8072"}, {"SandyBrown", "#f4a460"},
    {"SeaGreen", "#2e8b57"}, {"Seashell", "#fff5ee"}, {"Sienna", "#a0522d"},
    {"Silver", "#c0c0c0"}, {"SkyBlue", "#87ceeb"}, {"SlateBlue", "#6a5acd"},
    {"SlateGray", "#708090"}, {"Snow", "#fffafa"}, {"SpringGreen", "#00ff7f"},
    {"SteelBlue", "#4682b4"}, {"Tan", "#d2b48c"}, {"Teal", "#008080"},
    {"Thistle", "#d8bfd8"}, {"Tomato", "#ff6347"}, {"Turquoise", "#40e0d0"},
    {"Violet", "#ee82ee"}, {"Wheat", "#f5deb3"}, {"White", "#ffffff"},
    {"WhiteSmoke", "#f5f5f5"}, {"Yellow", "#ffff00"}, {"YellowGreen", "#9acd32"},
    {"DarkSkyBlue", "#6699cc"}, {"SeaGreen2", "#339999"}, {"Grass", "#66cc66"},
    {"DarkLemonChiffon", "#cccc99"}, {"Red3", "#cc0000"}, {"LimeOrange", "#ff9900"},
    {"Plum4", "#996699"},
};

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// One colour component of the colour text; a pair that is not hexadecimal is reported
// and reads as 0, an empty one reads as 0.
int hexToDec(const QString& pair)
{
    return guarded("CColor", "hexToDec", 0, [&] {
        int value = 0;
        for (QChar c : pair) {
            const int digit = hexDigit(c);
            if (digit < 0)
                raiseError(13, QStringLiteral("CColor"), QStringLiteral("Type mismatch"));
            value = value * 16 + digit;
        }
        return value;
    });
}

qint32 rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

} // namespace

CColor::CColor() : m_asHtml(std::make_shared<CString>(QStringLiteral("#000000"))) {}

void CColor::Create(const QString& sHtmlColor) { m_asHtml->setText(sHtmlColor); }

std::shared_ptr<CColor> CColor::newNamedColor(int eColorName) const
{
    auto color = std::make_shared<CColor>();
    color->Create(namedColorHtml(eColorName));
    return color;
}

std::shared_ptr<CColor> CColor::newNamedColor(ENamedColor eColorName) const
{
    return newNamedColor(static_cast<int>(eColorName));
}

qint32 CColor::asOleColor() const
{
    return guarded("CColor", "asOleColor", 0, [&] {
        const QString& html = m_asHtml->Text();
        return rgb(hexToDec(html.mid(1, 2)), hexToDec(html.mid(3, 2)), hexToDec(html.mid(5, 2)));
    });
}

void CColor::setAsOleColor(qint32 oleColor)
{
    guarded("CColor", "asOleColor", [&] {
        const std::optional<qint32> value = SysColors::translateOleColor(static_cast<quint32>(oleColor));
        if (!value)
            return;
        const auto hex2 = [](int byte) {
            return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
        };
        m_asHtml->setText(QLatin1Char('#') + hex2(*value) + hex2(*value >> 8) + hex2(*value >> 16));
    });
}

qint32 CColor::getColor(const QString& text)
{
    for (const NamedColor& row : kTable)
        if (text.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return getColorFromHex(QLatin1String(row.html));
    return getColorFromHex(text);
}

qint32 CColor::getColorFromHex(const QString& text)
{
    QString hex = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (hex.size() != 6)
        hex = (QStringLiteral("000000") + hex).right(6);
    int value[3] = {0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        const int digit = hexDigit(hex.at(i));
        if (digit < 0)
            return 0;
        value[i / 2] = value[i / 2] * 16 + digit;
    }
    return rgb(value[0], value[1], value[2]);
}

QString CColor::namedColorName(int eColorName)
{
    if (eColorName < 0 || eColorName >= kNamedColors)
        return {};
    return QLatin1String(kTable[eColorName].name);
}

QString CColor::namedColorHtml(int eColorName)
{
    if (eColorName < 0 || eColorName >= kNamedColors)
        return {};
    return QLatin1String(kTable[eColorName].html);
}

QColor CColor::toQColor(qint32 rgb) { return SysColors::toQColor(rgb); }

qint32 CColor::fromQColor(const QColor& color) { return SysColors::fromQColor(color); }
