#include "model/careerdata/CIsisSyntax.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"
#include "platform/isis/pft/IsisUpperCase.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The characters that cut free text into words.
const QString& separators()
{
    static const QString set = QStringLiteral(" \t\r\n,;.:*+()[]{}<>/\\~_#|\u00B7=\u00AC\"'\u00BF?\u00A1!");
    return set;
}

} // namespace

void CIsisSyntax::Create(const QString& sStw)
{
    m_stopWords = sStw;
}

QString CIsisSyntax::strIsisUc(const QString& text) const
{
    // The table the inverted file's keys were made with, so queries meet them.
    return IsisUpperCase::apply(text);
}

QString CIsisSyntax::Translate(const QString& sNat) const
{
    return guarded("CIsisSyntax", "Translate", QString(), [&] {
        if (sNat.isEmpty())
            return QString();
        const QString upper = strIsisUc(sNat);

        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = m_stopWords.split(lineBreak);
        const QSet<QString> stopWords(lines.begin(), lines.end());

        QStringList words;
        for (const QString& word : QXUTIL::Parse(upper, separators()))
            if (!stopWords.contains(word))
                words << word;
        if (words.isEmpty())
            return QString();
        return QLatin1Char('(') + words.join(QStringLiteral(" + ")) + QLatin1Char(')');
    });
}
