#include "platform/ini/ProfileFile.h"

#include "core/GCodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace {

struct Lines {
    QStringList lines;
    QString newline = QStringLiteral("\r\n");
    bool bom = false;
    bool finalNewline = true;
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
    if (text.isEmpty())
        return l;
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(QLatin1Char('\n')))
        l.newline = QStringLiteral("\n");
    l.finalNewline = text.endsWith(QLatin1Char('\n'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    l.lines = text.split(QLatin1Char('\n'));
    if (l.finalNewline)
        l.lines.removeLast();
    return l;
}

bool save(const QString& path, const Lines& l)
{
    QString text = l.lines.join(l.newline);
    if (l.finalNewline || l.lines.isEmpty())
        text += l.newline;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (l.bom)
        file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    return file.commit();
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

QString cleanValue(QString value)
{
    const int nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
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
    Lines l = load(path);
    const auto range = findSection(l.lines, section);
    const int at = range.first < 0 ? -1 : findKey(l.lines, range, key);
    if (!value) {
        if (at < 0)
            return true;
        l.lines.removeAt(at);
        return save(path, l);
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
        l.lines.insert(insertAt, key + QLatin1Char('=') + cleanValue(*value));
    } else {
        l.lines << QLatin1Char('[') + section + QLatin1Char(']')
                << key + QLatin1Char('=') + cleanValue(*value);
        l.finalNewline = true;
    }
    return save(path, l);
}

} // namespace ProfileFile
