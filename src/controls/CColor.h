#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

class CString;
class QColor;

// The 145 named colours, by their number in the colour table.
enum class ENamedColor : int {
    AliceBlue, AntiqueWhite, Aquamarine, Azure, Beige, Bisque, Black, BlanchedAlmond, Blue,
    BlueViolet, Brown, BurlyWood, CadetBlue, Chartreuse, Chocolate, Coral, CornflowerBlue,
    Cornsilk, Crimson, Cyan, DarkBlue, DarkCyan, DarkGoldenrod, DarkGray, DarkGreen, DarkKhaki,
    DarkMagenta, DarkOliveGreen, DarkOrange, DarkOrchid, DarkRed, DarkSalmon, DarkSeaGreen,
    DarkSlateBlue, DarkSlateGray, DarkTurquoise, DarkViolet, DeepPink, DeepSkyBlue, DimGray,
    DodgerBlue, FireBrick, FloralWhite, ForestGreen, Gainsboro, GhostWhite, Gold, Goldenrod, Gray,
    Green, GreenYellow, Honeydew, HotPink, IndianRed, Indigo, Ivory, Khaki, Lavender,
    LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral, LightCyan, LightGoldenrodYellow,
    LightGreen, LightGrey, LightPink, LightSalmon, LightSeaGreen, LightSkyBlue, LightSlateGray,
    LightSteelBlue, LightYellow, Lime, LimeGreen, Linen, Magenta, Maroon, MediumAquamarine,
    MediumBlue, MediumOrchid, MediumPurple, MediumSeaGreen, MediumSlateBlue, MediumSpringGreen,
    MediumTurquoise, MediumVioletRed, MidnightBlue, MintCream, MistyRose, Moccasin, NavajoWhite,
    Navy, OldLace, Olive, OliveDrab, Orange, OrangeRed, Orchid, PaleGoldenrod, PaleGreen,
    PaleTurquoise, PaleVioletRed, PapayaWhip, PeachPuff, Peru, Pink, Plum, PowderBlue, Purple, Red,
    RosyBrown, RoyalBlue, SaddleBrown, Salmon, SandyBrown, SeaGreen, Seashell, Sienna, Silver,
    SkyBlue, SlateBlue, SlateGray, Snow, SpringGreen, SteelBlue, Tan, Teal, Thistle, Tomato,
    Turquoise, Violet, Wheat, White, WhiteSmoke, Yellow, YellowGreen, DarkSkyBlue, SeaGreen2,
    Grass, DarkLemonChiffon, Red3, LimeOrange, Plum4
};

// A colour held as HTML colour text ("#" and six hexadecimal digits), made from such text
// or from a named colour, read as an RGB value (red + 256 * green + 65536 * blue).
class CColor : public virtual IObject {
public:
    static constexpr int kNamedColors = 145;

    CColor();

    // Sets the colour text as given; nothing checks its form.
    void Create(const QString& sHtmlColor);
    // A new colour from the table's row; this one is unchanged. Outside 0..144 the new
    // colour's text is empty.
    std::shared_ptr<CColor> newNamedColor(int eColorName) const;
    std::shared_ptr<CColor> newNamedColor(ENamedColor eColorName) const;

    // The value holding the colour text itself (not a copy): changing its Text changes
    // the colour.
    std::shared_ptr<CString> asHtml() const { return m_asHtml; }
    qint32 asOleColor() const;
    // An RGB value or a system colour reference; a value the translation refuses leaves
    // the colour as it was.
    void setAsOleColor(qint32 oleColor);

    // The rich-label markup's colour resolution: a table name (any case) or hexadecimal
    // text; anything else is black.
    static qint32 getColor(const QString& text);
    static qint32 getColorFromHex(const QString& text);

    // The table's name and colour text of a row ("" outside 0..144).
    static QString namedColorName(int eColorName);
    static QString namedColorHtml(int eColorName);

    // Between RGB values and Qt colours.
    static QColor toQColor(qint32 rgb);
    static qint32 fromQColor(const QColor& color);

private:
    std::shared_ptr<CString> m_asHtml;
};
