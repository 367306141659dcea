/*
 * Rewrites finished RTF in single left-to-right passes: one adds a background colour word after
 * numbered highlights, the other turns characters above 127 into escapes. The two are independent
 * and keep no state between calls.
 */
#include "model/documents/GRtf.h"

#include "core/ErrorGuard.h"
#include "core/GCodePage.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

const char kHex[] = "0123456789abcdef";

} // namespace

namespace GRtf {

QString fixNonStandardImplementation(const QString& text)
{
    return guarded("GRtf", "fixNonStandardImplementation", QString(), [&] {
        static const QString keyword = QStringLiteral("highlight");
        QString out;
        out.reserve(text.size() + 64);
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = text.at(i);
            if (c != u'\\') {
                out += c;
                ++i;
                continue;
            }
            // A control symbol ("\\", "\{", "\'hh"...) is copied as it stands.
            if (i + 1 < n && !isAsciiLetter(text.at(i + 1))) {
                // Taking both characters together keeps the second backslash of an escaped pair
                // from being read as the start of a control word.
                out += c;
                out += text.at(i + 1);
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isAsciiLetter(text.at(j)))
                ++j;
            qsizetype k = j;
            if (k < n && text.at(k) == u'-')
                ++k;
            qsizetype digitsStart = k;
            while (k < n && text.at(k).isDigit() && text.at(k).unicode() < 128)
                ++k;
            // A minus sign counts only with digits after it; otherwise the word ends at j and the
            // minus is copied as plain text in the next round.
            const bool hasNumber = k > digitsStart;
            const qsizetype end = hasNumber ? k : j;
            out += QStringView(text).mid(i, end - i);
            if (hasNumber && QStringView(text).mid(i + 1, j - i - 1) == keyword) {
                out += QLatin1String("\\cb");
                // The number is copied with its sign, and what followed it now follows the new
                // word: "\highlight3 x" becomes "\highlight3\cb3 x", the blank still ending the
                // control word.
                out += QStringView(text).mid(j, k - j);
            }
            i = end;
        }
        return out;
    });
}

QString escapeToAscii(const QString& text)
{
    qsizetype first = 0;
    const qsizetype n = text.size();
    while (first < n && text.at(first).unicode() < 128)
        ++first;
    // Plain ASCII text is returned as it is, without building a copy character by character.
    if (first == n)
        return text;
    QString out;
    out.reserve(n + 64);
    out += QStringView(text).left(first);
    qsizetype i = first;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.unicode() < 128) {
            out += c;
            ++i;
            continue;
        }
        const int code = GCodePage::ansiCode(c);
        if (code >= 0) {
            out += QLatin1String("\\'");
            // The high four bits give the first digit and the low four the second: "é" is 0xE9, so
            // it becomes "\'e9".
            out += QLatin1Char(kHex[(code >> 4) & 0xF]);
            out += QLatin1Char(kHex[code & 0xF]);
            ++i;
            continue;
        }
        // One run of characters outside 1252: one fallback "?" each, then back
        // to the header's "\uc0".
        out += QLatin1String("\\uc1");
        while (i < n && text.at(i).unicode() >= 128 && GCodePage::ansiCode(text.at(i)) < 0) {
            out += QLatin1String("\\u");
            // RTF takes a signed 16-bit number, so units above 32767 turn negative: 0xD83D is
            // 55357 and is written as -10179. A character made of two units gets two escapes.
            out += QString::number(static_cast<qint16>(text.at(i).unicode()));
            out += QLatin1Char('?');
            ++i;
        }
        // The blank ends the control word and is swallowed by the reader, so it adds no space to
        // the text.
        out += QLatin1String("\\uc0 ");
    }
    return out;
}

} // namespace GRtf
