/*
 * Decodes ISO 2709 records one after another from a file wrapped in 80-byte lines. open loads the
 * whole file into memory, and next calls decode, which moves the position past what it reads.
 * decode checks the leader, then the directory and the fields, and fills the caller's record only
 * when all of them hold. After a corrupt record the position no longer marks a record start, so
 * next keeps failing until open succeeds again.
 */
#include "platform/isis/IsisIsoReader.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMstLayout.h"
#include "platform/isis/IsisRecord.h"

#include <QFile>

namespace {

constexpr int LineLength = 80;

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// Skips one line break (CR LF, LF or CR) at pos.
void skipBreak(const QByteArray& b, qsizetype& pos)
{
    if (pos < b.size() && b.at(pos) == '\r')
        ++pos;
    if (pos < b.size() && b.at(pos) == '\n')
        ++pos;
}

// Takes n record bytes from pos, passing over the break after each full line.
bool take(const QByteArray& b, qsizetype& pos, qint64 n, QByteArray& out)
{
    out.clear();
    out.reserve(qsizetype(n));
    while (n > 0) {
        // Lines are counted from the start of each record: 200 bytes come as 80, 80 and 40. The
        // break after the short last line is left for the next decode to skip.
        const qint64 chunk = std::min<qint64>(n, LineLength);
        if (pos + chunk > b.size())
            return false;
        out += QByteArrayView(b).sliced(pos, qsizetype(chunk));
        pos += qsizetype(chunk);
        n -= chunk;
        if (chunk == LineLength)
            skipBreak(b, pos);
    }
    return true;
}

// A run of decimal digits; -1 when any character is not a digit.
qint64 number(const char* p, int width)
{
    qint64 v = 0;
    for (int i = 0; i < width; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

bool isTerminator(char c) { return c == '#' || c == '\x1e'; }

} // namespace

int IsisIsoReader::decode(const QByteArray& bytes, qsizetype& pos, IsisRecord& out)
{
    while (pos < bytes.size() && isBreak(bytes.at(pos)))
        ++pos;
    if (pos >= bytes.size())
        return IsisCode::IsoEnd;
    if (pos + 5 > bytes.size())
        return IsisCode::IsoCorrupt;
    // Read without moving pos, so take copies these five digits too and the offsets below count
    // from the record's start.
    const qint64 total = number(bytes.constData() + pos, 5);
    // The smallest record is a 24-byte leader, the directory's terminator and the record's
    // terminator.
    if (total < 26)
        return IsisCode::IsoCorrupt;
    QByteArray rec;
    if (!take(bytes, pos, total, rec))
        return IsisCode::IsoCorrupt;

    const char* r = rec.constData();
    const qint64 base = number(r + 12, 5);
    const qint64 lenWidth = number(r + 20, 1);
    const qint64 startWidth = number(r + 21, 1);
    // Also catches the -1 that number gives for a non-digit.
    if (base < 25 || base > total - 1 || lenWidth < 1 || startWidth < 1)
        return IsisCode::IsoCorrupt;
    const qint64 entry = 3 + lenWidth + startWidth;
    // The directory must hold whole entries: with widths 4 and 5 an entry is 12 bytes, so a base
    // of 49 means (49 - 1 - 24) / 12 = 2 fields.
    if ((base - 1 - 24) % entry != 0 || !isTerminator(r[base - 1]))
        return IsisCode::IsoCorrupt;
    const qint64 area = total - base;   // field data and the record terminator
    IsisRecord result;
    for (const char* e = r + 24; e < r + base - 1; e += entry) {
        const qint64 tag = number(e, 3);
        const qint64 len = number(e + 3, int(lenWidth));
        const qint64 start = number(e + 3 + lenWidth, int(startWidth));
        // Keeps the reads below inside rec; the widths are single digits, so the sum cannot
        // overflow.
        if (tag < 0 || len < 0 || start < 0 || start + len > area)
            return IsisCode::IsoCorrupt;
        qint64 n = len;
        // A length may count the field's terminator: "abc#" with length 4 gives "abc".
        if (n > 0 && isTerminator(r[base + start + n - 1]))
            --n;
        result.fields.push_back(IsisField{int(tag), IsisMstLayout::fieldText(r + base + start, n)});
    }
    out = std::move(result);
    return IsisCode::Ok;
}

int IsisIsoReader::open()
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return IsisCode::NoIsoFile;
    m_bytes = f.readAll();
    m_pos = 0;
    m_broken = false;
    return IsisCode::Ok;
}

int IsisIsoReader::next(IsisRecord& out)
{
    if (m_broken)
        return IsisCode::IsoCorrupt;
    const int rc = decode(m_bytes, m_pos, out);
    // IsoEnd does not set the flag, so asking again at the end gives IsoEnd again.
    m_broken = rc == IsisCode::IsoCorrupt;
    return rc;
}
