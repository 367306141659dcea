#pragma once

#include <QChar>
#include <QStringView>

#include <cstring>

// UTF-16 to UTF-8 into room the caller made (three bytes a UTF-16 unit at
// most), byte for byte as QString::toUtf8 writes it (a lone surrogate becomes
// '?'), without a new block of memory per text. Gives the end written.
inline char* writeUtf8(QStringView s, char* o)
{
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        // Plain ASCII, four units at a time: most field text.
        for (quint64 w; i + 4 <= n && (std::memcpy(&w, p + i, 8), (w & 0xFF80FF80FF80FF80ull) == 0); i += 4) {
            o[0] = char(p[i]);
            o[1] = char(p[i + 1]);
            o[2] = char(p[i + 2]);
            o[3] = char(p[i + 3]);
            o += 4;
        }
        if (i >= n)
            break;
        char32_t c = p[i++];
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(p[i])) {
            c = QChar::surrogateToUcs4(char16_t(c), p[i++]);
            *o++ = char(0xF0 | (c >> 18));
            *o++ = char(0x80 | ((c >> 12) & 0x3F));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        } else {
            *o++ = '?';
        }
    }
    return o;
}
