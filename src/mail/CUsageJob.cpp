/*
 * Fills a usage job with a name, the current time and a description, and converts it to and from a
 * single text. Each value follows a mark made of "^" and a letter and is escaped, so a bare "^"
 * can only be a mark. Loading looks fields up by letter, so their order is free and a missing one
 * becomes empty.
 */
#include "mail/CUsageJob.h"

#include "core/GCodePage.h"

#include <QDateTime>

void CUsageJob::Create(const QString& PresentationPackage, const QString& DescriptionTemplate)
{
    m_packageName = PresentationPackage;
    m_dateAndTime = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_description = QString(DescriptionTemplate)
                        .replace(QLatin1String("%name"), m_packageName)
                        .replace(QLatin1String("%date"), m_dateAndTime);
}

QString CUsageJob::serializeToString() const
{
    // Values are trimmed, so outer blanks do not survive a round trip. The name "A|B" is written
    // as "^nA%7CB".
    return QStringLiteral("^cCUsageJob^n") + escape(m_packageName.trimmed()) + QStringLiteral("^d") +
           escape(m_dateAndTime.trimmed()) + QStringLiteral("^z") + escape(m_description.trimmed());
}

void CUsageJob::loadFromString(const QString& Representation)
{
    m_description = subField(Representation, QLatin1Char('z'));
    m_dateAndTime = subField(Representation, QLatin1Char('d'));
    m_packageName = subField(Representation, QLatin1Char('n'));
}

QString CUsageJob::escape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        // The percent sign needs escaping itself: a literal "%41" becomes "%2541" and reads back
        // as "%41", not as "A".
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('^'))
            out += QLatin1String("%5E");
        else if (c == QLatin1Char('|'))
            out += QLatin1String("%7C");
        else if (GCodePage::ansiCode(c) < 0)
            out += QStringLiteral("%u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString CUsageJob::unescape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        bool ok = false;
        // The six-character "%u" form is tried before the three-character one. Text that fits
        // neither, such as "%zz", is copied unchanged.
        if (value.at(i) == QLatin1Char('%') && i + 5 < value.size() && value.at(i + 1) == QLatin1Char('u')) {
            const ushort code = value.mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 5;
                continue;
            }
        }
        if (value.at(i) == QLatin1Char('%') && i + 2 < value.size()) {
            const ushort code = value.mid(i + 1, 2).toUShort(&ok, 16);
            if (ok) {
                out += QChar(code);
                i += 2;
                continue;
            }
        }
        out += value.at(i);
    }
    return out;
}

QString CUsageJob::subField(const QString& text, QChar letter)
{
    const QString mark = QLatin1Char('^') + QString(letter);
    const qsizetype start = text.indexOf(mark);
    if (start < 0)
        return QString();
    // In "^nA^dB" the letter n starts at 0, so its value runs from 2 to the mark at 3. The letter
    // d finds no later mark, and -1 takes the rest.
    const qsizetype from = start + 2;
    const qsizetype end = text.indexOf(QLatin1Char('^'), from);
    return unescape(text.mid(from, end < 0 ? -1 : end - from));
}
