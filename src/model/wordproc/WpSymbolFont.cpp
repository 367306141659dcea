#include "model/wordproc/WpSymbolFont.h"

#include "core/GCodePage.h"
#include "model/wordproc/WpDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace WpSymbolFont {

namespace {

// Adobe's Symbol encoding, from code 0x20. Where Adobe gives a code of its own
// (private use) for a piece of a large bracket, an extender or the sans-serif
// and serif forms of ®, © and ™, the character Unicode has since given it
// stands instead; the angle brackets are the mathematical ones, which fonts hold.
const char16_t kFromSpace[0xFF - 0x20] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, // 20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F, // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, // 38
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, // 48
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, // 50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, // 58
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, // 60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x00B5, 0x03BD, 0x03BF, // 68
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, // 70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000, // 78
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, // 80
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, // 88
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, // 90
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, // 98
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, // A0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193, // A8
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, // B0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, // B8
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // C0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, // C8
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, // D0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, // D8
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, // E0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, // E8
    0x0000, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, // F0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD,         // F8
};

QString familyOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.first();
}

QTextCharFormat inUnicodeFamily(QTextCharFormat format)
{
    format.clearProperty(QTextFormat::FontFamily);
    format.setFontFamilies(QStringList{unicodeFamily()});
    return format;
}

// The document's Symbol-font text, as it is to be written.
struct SymbolText {
    struct Run {
        int position;
        QString text;
        QTextCharFormat format;
    };
    std::vector<Run> runs;
    std::vector<int> marks;   // paragraphs whose mark is in the Symbol font
    bool empty() const { return runs.empty() && marks.empty(); }
};

SymbolText symbolText(const QTextDocument* doc)
{
    SymbolText found;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (isSymbolFont(block.charFormat()))
            found.marks.push_back(block.position());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (isSymbolFont(fragment.charFormat()))
                found.runs.push_back(
                    {fragment.position(), toUnicode(fragment.text()), inUnicodeFamily(fragment.charFormat())});
        }
    }
    return found;
}

} // namespace

char16_t unicodeOf(int code)
{
    return code >= 0x20 && code <= 0xFE ? kFromSpace[code - 0x20] : char16_t(0);
}

bool isSymbolFont(const QTextCharFormat& format)
{
    return !format.isImageFormat() && familyOf(format).trimmed().compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

QString toUnicode(const QString& symbolText)
{
    QString out = symbolText;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        const int code = u >= 0xF020 && u <= 0xF0FF ? u - 0xF000 : GCodePage::ansiCode(ch);
        if (const char16_t mapped = unicodeOf(code))
            ch = QChar(mapped);
    }
    return out;
}

QString fromPrivateUse(const QString& symbolText)
{
    QString out = symbolText;
    for (QChar& ch : out)
        if (ch.unicode() >= 0xF020 && ch.unicode() <= 0xF0FF)
            ch = GCodePage::fromAnsiCode(uchar(ch.unicode() - 0xF000));
    return out;
}

QString unicodeFamily()
{
    return QStringLiteral("DejaVu Sans");
}

bool toUnicode(QTextDocument* doc)
{
    const SymbolText found = symbolText(doc);
    if (found.empty())
        return false;
    // Written after the walk, which new text would split; a run keeps its
    // length, so the positions hold.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const SymbolText::Run& r : found.runs) {
        cursor.setPosition(r.position);
        cursor.setPosition(r.position + int(r.text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(r.text, r.format);
    }
    for (const int position : found.marks) {
        cursor.setPosition(position);
        cursor.setBlockCharFormat(inUnicodeFamily(cursor.blockCharFormat()));
    }
    cursor.endEditBlock();
    return true;
}

ExportedDocument::ExportedDocument(const QTextDocument* doc) : m_doc(doc)
{
    const SymbolText found = symbolText(doc);
    if (found.empty())
        return;
    m_copy = WpDocument::cloned(doc);
    m_copy->setUndoRedoEnabled(false);
    toUnicode(m_copy.get());
}

ExportedDocument::~ExportedDocument() = default;

} // namespace WpSymbolFont
