/*
 * Converts between UTF-16 text and Windows-1252 bytes, one character at a time. Both directions
 * share one 32-entry table for 0x80 to 0x9F, and outside it a byte equals its character code,
 * which is why ansiCode and fromAnsiCode undo each other.
 */
#include "core/GCodePage.h"

#include <QStringDecoder>

namespace {

// 0x80..0x9F; the rest of 1252 equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace GCodePage {

int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The position gives the byte: U+20AC is entry 0, so 0x80, and U+0178 is entry 31, so 0x9F.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QChar fromAnsiCode(unsigned char code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHigh[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = ansiCode(c);
        out.append(code < 0 ? '?' : static_cast<char>(code));
    }
    return out;
}

QString fromAnsi(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(fromAnsiCode(static_cast<unsigned char>(b)));
    return out;
}

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // One invalid sequence sends the whole text to the 1252 reading.
    return utf8.hasError() ? fromAnsi(bytes) : text;
}

bool isAnsi(const QString& text)
{
    for (QChar c : text)
        if (ansiCode(c) < 0)
            return false;
    return true;
}

} // namespace GCodePage
