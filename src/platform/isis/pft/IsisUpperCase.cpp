/*
 * Maps text to upper case one UTF-16 unit at a time through a 256-entry table indexed by
 * Windows-1252 code. ASCII indexes the table directly; other characters are converted to their
 * code and back, or go to Unicode when they have none.
 */
#include "platform/isis/pft/IsisUpperCase.h"

#include "core/GCodePage.h"

#include <array>

namespace {

std::array<unsigned char, 256> makeTable()
{
    // Starts as the identity, so a code that no rule below names maps to itself.
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    // Both ends are included, and a whole range folds to one value: 224 to 229 all become 'A'.
    auto set = [&t](int from, int to, int value) {
        for (int i = from; i <= to; ++i)
            t[i] = static_cast<unsigned char>(value);
    };
    for (int i = 97; i <= 122; ++i)
        t[i] = static_cast<unsigned char>(i - 32);
    set(192, 197, 'A'); set(224, 229, 'A');
    set(198, 198, 'E'); set(200, 203, 'E'); set(230, 230, 'E'); set(232, 235, 'E');
    set(199, 199, 'C'); set(231, 231, 'C');
    set(204, 207, 'I'); set(236, 239, 'I');
    set(208, 208, 'D'); set(240, 240, 'D');
    set(209, 209, 'N'); set(241, 241, 'N');
    set(210, 214, 'O'); set(216, 216, 'O'); set(242, 246, 'O'); set(248, 248, 'O');
    set(217, 220, 'U'); set(249, 252, 'U');
    set(221, 221, 'Y'); set(253, 253, 'Y');
    set(222, 222, 'P'); set(254, 254, 'P');
    set(223, 223, 'B'); set(255, 255, 'B');
    set(247, 247, 215);
    set(29, 29, 28);
    set(129, 129, 128);
    return t;
}

const std::array<unsigned char, 256>& table()
{
    // Built on the first call and shared by all later ones.
    static const std::array<unsigned char, 256> t = makeTable();
    return t;
}

} // namespace

namespace IsisUpperCase {

QChar apply(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return QChar(static_cast<char16_t>(table()[u]));
    const int code = GCodePage::ansiCode(c);
    if (code < 0)
        return c.toUpper();
    return GCodePage::fromAnsiCode(table()[code]);
}

QString apply(QStringView text)
{
    // Left unfilled because the loop writes each position; one unit in gives one out, so the
    // length is kept.
    QString out(text.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        p[i] = apply(text[i]);
    return out;
}

} // namespace IsisUpperCase
