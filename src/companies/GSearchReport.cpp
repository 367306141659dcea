#include "companies/GSearchReport.h"

#include "core/GString.h"

namespace {

// The table's texts are trimmed, so the blanks and line ends are ours. "%n"
// takes argument n in one pass: what a person typed is never read as a mark.
QString text(int id, const QStringList& arguments = {})
{
    const QString s = GString::rcString(id);
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int n = i + 1 < s.size() ? s.at(i + 1).digitValue() : -1;
        if (s.at(i) == u'%' && n >= 1 && n <= arguments.size()) {
            out += arguments.at(n - 1);
            ++i;
        } else {
            out += s.at(i);
        }
    }
    return out;
}

// Spanish writes "e" for "y" before a word whose first sound is "i" ("i", "hi",
// but not "hie" or "hia", where the sound is "y").
bool soundsLikeI(const QString& word)
{
    const QString w = word.trimmed().toLower();
    const auto i = [](QChar c) { return c == u'i' || c == u'í'; };
    if (!w.isEmpty() && i(w.at(0)))
        return !(w.size() > 1 && (w.at(1) == u'a' || w.at(1) == u'e' || w.at(1) == u'o' || w.at(1) == u'u'));
    if (w.size() > 1 && w.at(0) == u'h' && i(w.at(1)))
        return !(w.size() > 2 && (w.at(2) == u'a' || w.at(2) == u'e' || w.at(2) == u'o' || w.at(2) == u'u'));
    return false;
}

// Spanish writes "u" for "o" before a word whose first sound is "o" ("o", "ho").
bool soundsLikeO(const QString& word)
{
    const QString w = word.trimmed().toLower();
    const auto o = [](QChar c) { return c == u'o' || c == u'ó'; };
    return (!w.isEmpty() && o(w.at(0))) || (w.size() > 1 && w.at(0) == u'h' && o(w.at(1)));
}

QString joined(const QStringList& items, int conjunction)
{
    if (items.size() <= 1)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QLatin1Char(' ')
        + text(conjunction) + QLatin1Char(' ') + items.last();
}

} // namespace

namespace GSearchReport {

QString andList(const QStringList& items)
{
    return joined(items, !items.isEmpty() && soundsLikeI(items.last()) ? 48323 : 48322);
}

QString orList(const QStringList& items)
{
    return joined(items, !items.isEmpty() && soundsLikeO(items.last()) ? 49813 : 49812);
}

QString make(const Facts& f)
{
    if (f.count <= 0)
        return text(48302);
    const QString paragraph = QStringLiteral("\r\n\r\n");
    const bool one = f.count == 1;
    QString out = text(one ? 48303 : 48304, {QString::number(f.count)});
    if (!f.keywords.isEmpty())
        // Any of the words finds a company: the report joins them as the search did.
        out += QLatin1Char(' ') + text(one ? 48305 : 48306, {orList(f.keywords)});
    if (f.sales && f.employees)
        out += QStringLiteral(", ") + text(48309, {f.salesFrom, f.salesTo, f.employeesFrom, f.employeesTo});
    else if (f.sales)
        out += QStringLiteral(", ") + text(48307, {f.salesFrom, f.salesTo});
    else if (f.employees)
        out += QStringLiteral(", ") + text(48308, {f.employeesFrom, f.employeesTo});
    out += QLatin1Char('.') + paragraph;
    if (!f.sectors.isEmpty()) {
        const int id = (f.sectorsIncluded ? 48310 : 48312) + (f.sectors.size() > 1 ? 1 : 0);
        out += text(id, {andList(f.sectors)}) + paragraph;
    }
    if (!f.states.isEmpty()) {
        const int id = (f.statesIncluded ? 48314 : 48316) + (f.states.size() > 1 ? 1 : 0);
        out += text(id, {andList(f.states)}) + paragraph;
    }
    out += text(f.newSelection ? 48318 : 48319);
    if (f.newSelection && f.limit < f.count)
        out += paragraph + text(48320) + QStringLiteral("\r\n") + text(48321, {QString::number(f.limit)});
    return out;
}

} // namespace GSearchReport
