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

} // namespace GPersonalInfo
