/*
 * Turns one record at a time into ISO 2709 bytes and adds them to the end of a file. append() has
 * encode() build the whole record in memory before it opens the file, and keeps no handle between
 * calls. create() is the step that empties the file: append() alone adds to whatever is there.
 */
#include "platform/isis/IsisIsoWriter.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisRecord.h"

#include <QFile>

namespace {

constexpr int IsisIsoWriterLineLength = 80;
constexpr char Terminator = '#';

int digits(qint64 v)
{
    int d = 1;
    while (v >= 10) {
        v /= 10;
        ++d;
    }
    return d;
}

// Pads with zeros but never cuts: a number longer than width would shift every byte after it, so
// encode() checks the ranges first.
void appendNumber(QByteArray& out, qint64 v, int width)
{
    out += QByteArray::number(v).rightJustified(width, '0');
}

} // namespace

int IsisIsoWriter::encode(const IsisRecord& record, QByteArray& out)
{
    std::vector<QByteArray> data;
    data.reserve(record.fields.size());
    qint64 start = 0, maxLen = 0, maxStart = 0;
    for (const IsisField& f : record.fields) {
        if (f.tag < 0 || f.tag > 999)
            return IsisCode::IsoTooLarge;
        data.push_back(f.data.toUtf8() + Terminator);
        maxLen = std::max<qint64>(maxLen, data.back().size());
        maxStart = std::max(maxStart, start);
        start += data.back().size();
    }
    const int lenWidth = std::max(4, digits(maxLen));
    const int startWidth = std::max(5, digits(maxStart));
    // One field of 5 bytes takes 6 with its terminator: base is 24 + 1 * (3 + 4 + 5) + 1 = 37 and
    // total 37 + 6 + 1 = 44.
    const qint64 base = 24 + qint64(data.size()) * (3 + lenWidth + startWidth) + 1;
    const qint64 total = base + start + 1;
    // The leader has one digit for each width and five for the total. A refusal here leaves out
    // untouched.
    if (lenWidth > 9 || startWidth > 9 || total > 99999)
        return IsisCode::IsoTooLarge;

    QByteArray rec;
    rec.reserve(qsizetype(total));
    appendNumber(rec, total, 5);
    rec += "00000";          // status, implementation codes
    rec += "00";             // indicator and subfield code lengths
    appendNumber(rec, base, 5);
    rec += "000";
    rec += char('0' + lenWidth);
    rec += char('0' + startWidth);
    rec += "00";
    qint64 pos = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        appendNumber(rec, record.fields[i].tag, 3);
        appendNumber(rec, data[i].size(), lenWidth);
        appendNumber(rec, pos, startWidth);
        pos += data[i].size();
    }
    rec += Terminator;
    for (const QByteArray& d : data)
        rec += d;
    rec += Terminator;

    out.clear();
    out.reserve(rec.size() + rec.size() / IsisIsoWriterLineLength * 2 + 2);
    // The line breaks are not counted in total: 160 bytes become two lines and 164 bytes, with no
    // empty line after them.
    for (qsizetype at = 0; at < rec.size(); at += IsisIsoWriterLineLength) {
        out += QByteArrayView(rec).sliced(at, std::min<qsizetype>(IsisIsoWriterLineLength, rec.size() - at));
        out += "\r\n";
    }
    return IsisCode::Ok;
}

int IsisIsoWriter::create()
{
    QFile f(m_path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) ? IsisCode::Ok : IsisCode::IoError;
}

int IsisIsoWriter::append(const IsisRecord& record)
{
    QByteArray bytes;
    const int rc = encode(record, bytes);
    if (rc < 0)
        return rc;
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return IsisCode::IoError;
    if (f.write(bytes) != bytes.size() || !f.flush())
        return IsisCode::IoError;
    return IsisCode::Ok;
}
