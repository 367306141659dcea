#include "model/careerdata/GPersonalInfo.h"

#include "model/careerdata/GIsis.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GRtfSpec.h"
#include "core/QXUTIL.h"

#include <memory>

namespace GPersonalInfo {

QString removeDoublePunctuation(const QString& text)
{
    return guarded("GPersonalInfo", "removeDoublePunctuation", QString(), [&] {
        QString out = QXUTIL::ReplaceString(text, QStringLiteral(".."), QStringLiteral("."));
        out = QXUTIL::ReplaceString(out, QStringLiteral(",,"), QStringLiteral(","));
        out = QXUTIL::ReplaceString(out, QStringLiteral(";;"), QStringLiteral(";"));
        return QXUTIL::ReplaceString(out, QStringLiteral(". ."), QStringLiteral("."));
    });
}

bool isPhoneNumber(const QString& text)
{
    return guarded("GPersonalInfo", "isPhoneNumber", false, [&] {
        static const std::unique_ptr<CSet> allowed = [] {
            auto set = std::make_unique<CSet>();
            for (const QChar c : QStringLiteral(" ().0123456789#x+"))
                set->Add(QString(c));
            return set;
        }();
        if (text.isEmpty())
            return false;
        for (const QChar c : text)
            if (!allowed->Exists(QString(c)))
                return false;
        return true;
    });
}

QString decodeAllEvilChars(const QString& text)
{
    return guarded("GPersonalInfo", "decodeAllEvilChars", QString(),
                   [&] { return GRtfSpec::decodeEvilChars(GIsis::decodeEvilChars(text)); });
}

QString languageInSentence(const QString& occurrence)
{
    QString out = occurrence;
    for (qsizetype at = out.indexOf(QLatin1Char('^')); at >= 0 && at + 2 < out.size();
         at = out.indexOf(QLatin1Char('^'), at + 1)) {
        if (out.at(at + 1).toLower() != QLatin1Char('t'))
            continue;
        const QChar first = out.at(at + 2);
        const QChar next = at + 3 < out.size() ? out.at(at + 3) : QChar();
        if (first.isUpper() && next.isLower())
            out[at + 2] = first.toLower();
    }
    return out;
}

QStringList itemsInSentence(const QString& occurrence)
{
    qsizetype start = -1;
    for (qsizetype at = occurrence.indexOf(QLatin1Char('^')); at >= 0 && at + 1 < occurrence.size();
         at = occurrence.indexOf(QLatin1Char('^'), at + 1))
        if (occurrence.at(at + 1).toLower() == QLatin1Char('t')) {
            start = at + 2;
            break;
        }
    if (start < 0)
        return {occurrence};
    qsizetype end = occurrence.indexOf(QLatin1Char('^'), start);
    if (end < 0)
        end = occurrence.size();
    const QString text = occurrence.mid(start, end - start);
    QStringList items;
    qsizetype from = 0;
    int depth = 0;
    const auto cut = [&](qsizetype& at, qsizetype skip) {
        items << text.mid(from, at - from).trimmed();
        from = at + skip;
        at = from - 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        else if (depth > 0)
            continue;
        else if (c == u',' && i + 1 < text.size() && text.at(i + 1) == u' ')
            cut(i, 2);
        else if (QStringView(text).mid(i).startsWith(QLatin1String(" y "))
                 || QStringView(text).mid(i).startsWith(QLatin1String(" e ")))
            cut(i, 3);
    }
    items << text.mid(from).trimmed();
    items.removeAll(QString());
    for (QString& item : items)
        item.prepend(QStringLiteral("^t"));
    return items.isEmpty() ? QStringList{occurrence} : items;
}

} // namespace GPersonalInfo
