#include "platform/ini/ProfileFile.h"

#include "core/GCodePage.h"
#include "core/GSafeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

// The file's lines and, beside each, the line end it had (CR LF, LF or a lone
// CR; empty for a last line without one), so untouched lines are written back
// exactly as they were.
struct Lines {
    QStringList lines;
    QStringList ends;
    QString newline = QStringLiteral("\r\n"); // for new lines: the file's first line end
    bool bom = false;

    void insert(int at, const QString& line)
    {
        lines.insert(at, line);
        ends.insert(at, newline);
    }
};

Lines load(const QString& path)
{
    Lines l;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return l;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        l.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = GCodePage::fromAnsi(bytes);
    bool firstEnd = true;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        qsizetype next = end;
        if (next < n && text.at(next) == u'\r')
            ++next;
        if (next < n && text.at(next) == u'\n')
            ++next;
        l.lines << text.mid(start, end - start);
        l.ends << text.mid(end, next - end);
        if (firstEnd && next > end) {
            l.newline = l.ends.last();
            firstEnd = false;
        }
        start = next;
    }
    return l;
}

bool save(const QString& path, Lines& l)
{
    QString text;
    for (int i = 0; i < l.lines.size(); ++i) {
        // A line followed by another needs an end.
        if (l.ends[i].isEmpty() && i + 1 < l.lines.size())
            l.ends[i] = l.newline;
        text += l.lines[i] + l.ends[i];
    }
    return GSafeFile::write(path, (l.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8());
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// The section name of a "[name]" line, or none.
std::optional<QString> sectionOf(const QString& line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const int close = t.indexOf(QLatin1Char(']'));
    return trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
}

// The key of a "key=value" line (comments and lines without "=" have none).
std::optional<QString> keyOf(const QString& line)
{
    const QString t = trimBlanks(line);
    if (t.startsWith(QLatin1Char(';')))
        return std::nullopt;
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return trimBlanks(t.left(eq));
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Lines [first, end) of the first section of that name; first is -1 when missing.
std::pair<int, int> findSection(const QStringList& lines, const QString& section)
{
    for (int i = 0; i < lines.size(); ++i) {
        const auto name = sectionOf(lines[i]);
        if (!name || !same(*name, section))
            continue;
        int end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end]))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

int findKey(const QStringList& lines, std::pair<int, int> range, const QString& key)
{
    for (int i = range.first; i < range.second; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && same(*k, key))
            return i;
    }
    return -1;
}

// A NUL is kept as it is read: one more character of the value, never its end.
QString cleanValue(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Puts one change into the lines; False when it changes nothing (a missing key removed).
bool apply(Lines& l, const QString& section, const QString& key, const std::optional<QString>& value)
{
    const auto range = findSection(l.lines, section);
    const int at = range.first < 0 ? -1 : findKey(l.lines, range, key);
    if (!value) {
        if (at < 0)
            return false;
        l.lines.removeAt(at);
        l.ends.removeAt(at);
        return true;
    }
    if (at >= 0) {
        const QString& line = l.lines[at];
        const QString oldKey = trimBlanks(line.left(line.indexOf(QLatin1Char('='))));
        l.lines[at] = oldKey + QLatin1Char('=') + cleanValue(*value);
    } else if (range.first >= 0) {
        // After the section's last non-blank line, so blank separators stay in place.
        int insertAt = range.second;
        while (insertAt > range.first && trimBlanks(l.lines[insertAt - 1]).isEmpty())
            --insertAt;
        l.insert(insertAt, key + QLatin1Char('=') + cleanValue(*value));
    } else {
        l.insert(int(l.lines.size()), QLatin1Char('[') + section + QLatin1Char(']'));
        l.insert(int(l.lines.size()), key + QLatin1Char('=') + cleanValue(*value));
    }
    return true;
}

} // namespace

namespace ProfileFile {

std::optional<QString> read(const QString& path, const QString& section, const QString& key)
{
    const Lines l = load(path);
    const auto range = findSection(l.lines, section);
    if (range.first < 0)
        return std::nullopt;
    const int at = findKey(l.lines, range, key);
    if (at < 0)
        return std::nullopt;
    const QString& line = l.lines[at];
    return trimBlanks(line.mid(line.indexOf(QLatin1Char('=')) + 1));
}

bool write(const QString& path, const QString& section, const QString& key,
           const std::optional<QString>& value)
{
    return writeAll(path, {{section, key, value}});
}

bool writeAll(const QString& path, const std::vector<Change>& changes)
{
    Lines l = load(path);
    bool changed = false;
    for (const Change& c : changes)
        changed = apply(l, c.section, c.key, c.value) || changed;
    return !changed || save(path, l);
}

} // namespace ProfileFile
