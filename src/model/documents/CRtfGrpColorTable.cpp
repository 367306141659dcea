/*
 * Writes the named colours as the RTF colour table and translates between names and positions. A
 * position is the array index plus one, because RTF's automatic colour takes 0, so the order of
 * the array fixes the numbers used in a document. The table text and the name lookup are built
 * from that array on first use and then shared by all instances.
 */
#include "model/documents/CRtfGrpColorTable.h"

#include "model/documents/RtfText.h"

#include <QHash>

namespace {

struct ColorEntry {
    const char* name;
    int red, green, blue;
};

// A new colour belongs at the end, with kColorCount raised to match: inserting one earlier shifts
// the positions of those behind it.
const ColorEntry kColors[CRtfGrpColorTable::kColorCount] = {
    {"aquamarine", 127, 255, 212},    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},               {"blue", 0, 0, 255},
    {"brown", 128, 64, 47},           {"chartreuse", 127, 255, 0},
    {"cyan", 0, 255, 255},            {"dark cyan", 0, 128, 128},
    {"dark gray", 90, 90, 90},        {"dark green", 0, 128, 0},
    {"dark magenta", 128, 0, 128},    {"dark red", 128, 0, 0},
    {"dark slate blue", 72, 61, 139}, {"dark yellow", 128, 128, 0},
    {"deep sky blue", 0, 154, 205},   {"gold", 255, 215, 0},
    {"gray", 128, 128, 128},          {"green", 0, 255, 0},
    {"light blue", 173, 216, 230},    {"light green", 144, 238, 144},
    {"light yellow", 255, 255, 224},  {"lime green", 150, 205, 0},
    {"magenta", 255, 0, 255},         {"navy blue", 0, 0, 128},
    {"olive green", 85, 107, 47},     {"orange", 255, 165, 0},
    {"peach puff", 255, 218, 185},    {"pink", 255, 157, 180},
    {"purple", 160, 32, 240},         {"red", 255, 0, 0},
    {"sea green", 46, 139, 87},       {"silver", 214, 214, 214},
    {"slate blue", 106, 90, 205},     {"sky blue", 135, 206, 235},
    {"turquoise", 64, 224, 208},      {"white", 255, 255, 255},
    {"yellow", 255, 255, 0},          {"brick", 102, 0, 0},
    {"cork", 153, 102, 0},            {"yellow cork", 153, 153, 0},
    {"dark cork", 102, 51, 0},        {"dark silver", 158, 158, 158},
    {"gray blue", 102, 102, 153},     {"dark navy blue", 51, 0, 153},
    {"light royal blue", 51, 102, 255}, {"violet", 153, 0, 255},
    {"dodger blue", 0, 102, 255},     {"sargasso green", 0, 102, 102},
    {"royal blue", 51, 51, 204},      {"light sea green", 51, 153, 153},
    {"deep purple", 102, 51, 102},    {"steel blue", 51, 102, 153},
    {"asphalt", 61, 61, 69},          {"dark golden rod", 205, 149, 12},
    {"dark grass", 0, 102, 51},       {"grass", 0, 153, 51},
    {"red brick", 153, 0, 0},
};

const QHash<QString, qint32>& dashedPositions()
{
    // "dark cyan" is stored as "dark-cyan" with position 8. If a name stood in the array twice,
    // the later position would win, as insert replaces the value.
    static const QHash<QString, qint32> map = [] {
        QHash<QString, qint32> m;
        for (qint32 i = 0; i < CRtfGrpColorTable::kColorCount; ++i)
            m.insert(QString::fromLatin1(kColors[i].name).replace(QLatin1Char(' '), QLatin1Char('-')),
                     i + 1);
        return m;
    }();
    return map;
}

} // namespace

void CRtfGrpColorTable::Create(CRtfDoc* parent)
{
    m_parent = parent;
}

QString CRtfGrpColorTable::Contents() const
{
    static const QString text = [] {
        // The semicolon right after \colortbl is the empty entry 0, the automatic colour; without
        // it aquamarine would move from 1 to 0.
        QString s = RtfText::crlf() + QStringLiteral("{\\colortbl;");
        for (const auto& c : kColors)
            s += RtfText::crlf() + QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red).arg(c.green).arg(c.blue);
        s += QLatin1Char('}');
        return s;
    }();
    return text;
}

QString CRtfGrpColorTable::colorName(qint32 position)
{
    if (position < 1 || position > kColorCount)
        return QString();
    return QString::fromLatin1(kColors[position - 1].name);
}

qint32 CRtfGrpColorTable::positionOfDashedName(const QString& name, qint32 maxPosition)
{
    // The lookup is case-sensitive. "steel-blue" is 52, so a maxPosition of 16 turns it into 0,
    // just like an unknown name.
    const qint32 position = dashedPositions().value(name, 0);
    return position <= maxPosition ? position : 0;
}
