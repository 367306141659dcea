#include "core/GBase64.h"

#include "core/GCodePage.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = 64;

std::array<int, 256> decodingTable()
{
    std::array<int, 256> t;
    t.fill(-1);
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = i;
    t['='] = kPad;
    return t;
}

} // namespace

namespace GBase64 {

QString base64FromBytes(const QByteArray& bytes)
{
    QString out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    qsizetype i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const quint32 group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            out.append(QLatin1Char(kAlphabet[(group >> shift) & 0x3F]));
    }
    const qsizetype rest = bytes.size() - i;
    if (rest == 1) {
        out.append(QLatin1Char(kAlphabet[byte(i) >> 2]));
        out.append(QLatin1Char(kAlphabet[(byte(i) & 0x03) << 4]));
        out.append(QStringLiteral("=="));
    } else if (rest == 2) {
        out.append(QLatin1Char(kAlphabet[byte(i) >> 2]));
        out.append(QLatin1Char(kAlphabet[((byte(i) & 0x03) << 4) | (byte(i + 1) >> 4)]));
        out.append(QLatin1Char(kAlphabet[(byte(i + 1) & 0x0F) << 2]));
        out.append(QLatin1Char('='));
    }
    return out;
}

QString base64FromString(const QString& text) { return base64FromBytes(GCodePage::toAnsi(text)); }

QByteArray bytesFromBase64(const QString& base64)
{
    if (base64.size() <= 3)
        return {};
    const std::array<int, 256> table = decodingTable();
    QByteArray out;
    out.reserve(base64.size() / 4 * 3);
    int values[4];
    int collected = 0;
    for (QChar c : base64) {
        const int code = GCodePage::ansiCode(c);
        if (code < 0 || table[code] < 0)
            continue;
        values[collected++] = table[code];
        if (collected < 4)
            continue;
        collected = 0;
        // A pad mark counts as zero bits; it only decides how many bytes the group gives.
        const auto bits = [](int v) { return v == kPad ? 0 : v; };
        out.append(static_cast<char>((bits(values[0]) << 2) | (bits(values[1]) >> 4)));
        if (values[2] != kPad || values[3] != kPad)
            out.append(static_cast<char>(((bits(values[1]) & 0x0F) << 4) | (bits(values[2]) >> 2)));
        if (values[3] != kPad)
            out.append(static_cast<char>(((bits(values[2]) & 0x03) << 6) | bits(values[3])));
    }
    return out;
}

QString stringFromBase64(const QString& base64) { return GCodePage::fromAnsi(bytesFromBase64(base64)); }

} // namespace GBase64
