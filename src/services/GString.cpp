/*
 * Texts and custom resources are read from the files built into the program under ":/". The string
 * files are parsed once, on first use, into a hash that rcString and hasString share; custom
 * resources are looked up and read again at each call. rcBytes and rcFile both find their file
 * through resourcePath, and a failed lookup raises an error inside guarded, which then hands back
 * the empty default.
 */
#include "services/GString.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

QString unescape(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\\') && i + 1 < raw.size()) {
            // The second character is consumed here, so an escaped backslash followed by "n" gives
            // a backslash and an "n", not a line break.
            const QChar n = raw.at(++i);
            if (n == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (n == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            else {
                // An unknown escape such as \q keeps its backslash; a lone backslash at the end of
                // the text is kept too, by the branch below.
                out += c;
                out += n;
            }
        } else {
            out += c;
        }
    }
    return out;
}

const QHash<int, QString>& table()
{
    // Filled on the first call and not changed afterwards, so the references and iterators taken
    // from it stay valid.
    static const QHash<int, QString> entries = [] {
        QHash<int, QString> t;
        QString all;
        const QDir dir(QStringLiteral(":/strings"));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            // The added line break keeps the last line of one file from running into the first
            // line of the next.
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
        }
        // Lines are split before unescaping, so a \n written in a text cannot break its entry in
        // two.
        for (const QString& line : all.split(QLatin1Char('\n'))) {
            QString l = line;
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            const int tab = l.indexOf(QLatin1Char('\t'));
            // Skips a line with no tab (-1) and one with nothing before the tab (0).
            if (tab <= 0)
                continue;
            bool ok = false;
            const int id = l.left(tab).toInt(&ok);
            if (ok && !t.contains(id))
                t.insert(id, unescape(l.mid(tab + 1)));
        }
        return t;
    }();
    return entries;
}

QString trimmed(const QString& s)
{
    // The helper library's trim: blanks, tabs, CR and LF at both ends.
    int b = 0, e = s.size();
    auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n');
    };
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

} // namespace

namespace GString {

bool hasString(int id) { return table().contains(id); }

QString rcString(int id)
{
    return guarded("GString", "rcString", QString(), [&] {
        const auto it = table().constFind(id);
        if (it == table().constEnd())
            raiseError(vbObjectError + 1, QStringLiteral("GString.rcString"),
                       QStringLiteral("Resource with identifier '%1' not found").arg(id));
        // Trimming comes after unescaping, so line breaks written as \r or \n at either end of an
        // entry are dropped too.
        return trimmed(*it);
    });
}

QString resourcePath(int id, const QString& type)
{
    const QDir dir(QStringLiteral(":/") + type);
    const QString name = QString::number(id);
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries) {
        // The dot is part of the comparison so that id 20 finds "20" or "20.wav" but not
        // "204.wav".
        if (e == name || e.startsWith(name + QLatin1Char('.')))
            return dir.filePath(e);
    }
    return {};
}

QByteArray rcBytes(int id, const QString& type)
{
    return guarded("GString", "rcBytes", QByteArray(), [&] {
        const QString path = resourcePath(id, type);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            raiseError(vbObjectError + 1, QStringLiteral("GString.rcBytes"),
                       QStringLiteral("Resource %1 of type %2 not found").arg(id).arg(type));
        return file.readAll();
    });
}

QString rcFile(int id, const QString& type)
{
    return guarded("GString", "rcFile", QString(), [&] {
        const QString path = resourcePath(id, type);
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            raiseError(vbObjectError + 1, QStringLiteral("GString.rcFile"),
                       QStringLiteral("Resource %1 of type %2 not found").arg(id).arg(type));
        // Unlike rcString, the text is neither unescaped nor trimmed.
        return QString::fromUtf8(file.readAll());
    });
}

} // namespace GString
