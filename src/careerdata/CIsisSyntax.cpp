/*
 * Turns free text into a search expression. The text is folded to unaccented capitals, cut into
 * words, stripped of stop words and joined with " + " inside brackets. With "DE" as a stop word,
 * "Ventas de coches" becomes "(VENTAS + COCHES)". Create() supplies the stop words, one per line,
 * and has to run before Translate() for them to count.
 */
#include "careerdata/CIsisSyntax.h"

#include "core/ErrorGuard.h"
#include "core/GCodePage.h"
#include "core/QXUTIL.h"

#include <QRegularExpression>
#include <QSet>
#include <array>

namespace {

// The search upper-case table over Windows-1252 codes.
const std::array<unsigned char, 256>& upperCaseTable()
{
    // Starts with every code mapped to itself, so codes not listed below pass unchanged. The
    // ranges then fold accented letters to their base letter: 233 lies in 232 to 235 and becomes
    // "E". Built once, on first use.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<unsigned char>(i);
        auto map = [&t](int from, int to, unsigned char into) {
            for (int c = from; c <= to; ++c)
                t[c] = into;
        };
        for (int c = 97; c <= 122; ++c)
            t[c] = static_cast<unsigned char>(c - 32);
        map(192, 197, 'A'); map(224, 229, 'A');
        map(198, 198, 'E'); map(200, 203, 'E'); map(230, 230, 'E'); map(232, 235, 'E');
        map(199, 199, 'C'); map(231, 231, 'C');
        map(204, 207, 'I'); map(236, 239, 'I');
        map(208, 208, 'D'); map(240, 240, 'D');
        map(209, 209, 'N'); map(241, 241, 'N');
        map(210, 214, 'O'); map(216, 216, 'O'); map(242, 246, 'O'); map(248, 248, 'O');
        map(217, 220, 'U'); map(249, 252, 'U');
        map(221, 221, 'Y'); map(253, 253, 'Y');
        map(222, 222, 'P'); map(254, 254, 'P');
        map(223, 223, 'B'); map(255, 255, 'B');
        t[247] = 215;
        t[29] = 28;
        t[129] = 128;
        return t;
    }();
    return table;
}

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

// Works on single Windows-1252 bytes, one for one, so the folding never changes the number of
// bytes.
QString CIsisSyntax::strIsisUc(const QString& text) const
{
    QByteArray bytes = GCodePage::toAnsi(text);
    const auto& table = upperCaseTable();
    // The cast to unsigned char is needed because char may be signed, and codes above 127 would
    // then index before the table.
    for (char& b : bytes)
        b = static_cast<char>(table[static_cast<unsigned char>(b)]);
    return GCodePage::fromAnsi(bytes);
}

QString CIsisSyntax::Translate(const QString& sNat) const
{
    return guarded("CIsisSyntax", "Translate", QString(), [&] {
        if (sNat.isEmpty())
            return QString();
        const QString upper = strIsisUc(sNat);

        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = m_stopWords.split(lineBreak);
        // Words are compared after folding, and the stop words are not folded here: they must
        // already be unaccented capitals, or they match nothing.
        const QSet<QString> stopWords(lines.begin(), lines.end());

        QStringList words;
        for (const QString& word : QXUTIL::Parse(upper, separators()))
            if (!stopWords.contains(word))
                words << word;
        // Text made up of stop words alone gives an empty result, not an empty pair of brackets.
        if (words.isEmpty())
            return QString();
        return QLatin1Char('(') + words.join(QStringLiteral(" + ")) + QLatin1Char(')');
    });
}
