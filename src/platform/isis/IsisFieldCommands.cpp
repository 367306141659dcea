/*
 * Edits a record's fields from a command string, and turns fields into tagged text and back. apply
 * and undump build the new fields aside and move them into the record only at the end, which is
 * what leaves it unchanged on an error. Both read tags through readTag, which moves the caller's
 * index past the digits.
 */
#include "platform/isis/IsisFieldCommands.h"

#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisRecord.h"

#include <algorithm>

namespace IsisFieldCommands {

namespace {

// Reads the tag digits at i; -1 when there are none or the tag is out of range.
int readTag(const QString& s, qsizetype& i)
{
    const qsizetype start = i;
    qint64 tag = 0;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps those out, as
    // subtracting '0' is right only for ASCII.
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        tag = tag * 10 + (s.at(i).unicode() - '0');
        // Checked after each digit, so a long run of digits stops at the first value above 65535
        // and cannot overflow.
        if (tag > MaxTag)
            return -1;
        ++i;
    }
    // Leading zeros are accepted ("007" is 7), but a tag of zero is not.
    return i == start || tag < 1 ? -1 : int(tag);
}

void removeTag(IsisRecord& r, int tag)
{
    std::erase_if(r.fields, [tag](const IsisField& f) { return f.tag == tag; });
}

} // namespace

int apply(IsisRecord& record, const QString& commands)
{
    IsisRecord r = record;
    qsizetype i = 0;
    const qsizetype n = commands.size();
    while (i < n) {
        const QChar c = commands.at(i++);
        if (c == u'a') {
            const int tag = readTag(commands, i);
            if (tag < 0 || i >= n)
                return IsisCode::BadArgument;
            // In "a10|Smith|" the tag is 10, the delimiter '|' and the text "Smith"; "a10||" adds
            // an empty field. An ASCII digit cannot be the delimiter, since readTag would have
            // taken it.
            const QChar delimiter = commands.at(i++);
            const qsizetype close = commands.indexOf(delimiter, i);
            if (close < 0)
                return IsisCode::BadArgument;
            r.fields.push_back(IsisField{tag, commands.mid(i, close - i)});
            i = close + 1;
        } else if (c == u'd') {
            if (i < n && commands.at(i) == u'*') {
                r.fields.clear();
                ++i;
                continue;
            }
            const int tag = readTag(commands, i);
            if (tag < 0)
                return IsisCode::BadArgument;
            // Removes all occurrences of the tag; a tag the record lacks is no error.
            removeTag(r, tag);
        } else if (c == u's') {
            // Stable, so that repeated occurrences of one tag keep their order.
            std::stable_sort(r.fields.begin(), r.fields.end(),
                             [](const IsisField& a, const IsisField& b) { return a.tag < b.tag; });
        } else {
            // Commands follow each other directly, so even a blank between two of them ends here.
            return IsisCode::BadArgument;
        }
    }
    record.fields = std::move(r.fields);
    return IsisCode::Ok;
}

QString dump(const IsisRecord& record)
{
    QString out;
    qsizetype size = 0;
    // An estimate for the reserve: 7 fixed characters plus the tag twice, 15 for a four-digit tag.
    // The text still grows if it needs more.
    for (const IsisField& f : record.fields)
        size += f.data.size() + 16;
    out.reserve(size);
    for (const IsisField& f : record.fields) {
        const QString tag = QString::number(f.tag);
        out += u'<';
        out += tag;
        out += u'>';
        out += f.data;
        out += u"</";
        out += tag;
        out += u">\r\n";
    }
    return out;
}

int undump(IsisRecord& record, const QString& text)
{
    std::vector<IsisField> fields;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (!line.startsWith(u'<'))
            return IsisCode::BadArgument;
        qsizetype i = 1;
        const QString copy = line.toString();
        const int tag = readTag(copy, i);
        if (tag < 0 || i >= copy.size() || copy.at(i) != u'>')
            return IsisCode::BadArgument;
        // Built from the digits as written, so "<007>x</007>" passes and "<007>x</7>" does not.
        const QString closing = QStringLiteral("</") + copy.mid(1, i - 1) + u'>';
        if (!copy.endsWith(closing) || copy.size() - closing.size() < i + 1)
            return IsisCode::BadArgument;
        // For "<10>ab</10>" i is 3, so the text starts at 4 and has 11 - 5 - 3 - 1 = 2 characters.
        fields.push_back(IsisField{tag, copy.mid(i + 1, copy.size() - closing.size() - i - 1)});
    }
    record.fields = std::move(fields);
    return IsisCode::Ok;
}

} // namespace IsisFieldCommands
