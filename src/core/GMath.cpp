#include "core/GMath.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GLocale.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

double convertNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The user's locale has the first say; the C locale is tried only for text it refuses.
    double d = GLocale::userLocale().toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        raiseError(13, QStringLiteral("GMath"), QStringLiteral("Type mismatch"));
    return d;
}

} // namespace

namespace GMath {

double floor(double x) { return std::floor(x); }

double ceiling(double x) { return std::ceil(x); }

QString trimLeftZeroes(const QString& text)
{
    QString t = text;
    // Only zeros at the end go: 050 becomes 05, and 000 becomes an empty string.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

bool readsAsNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?[.,]*[0-9][0-9.,]*([eE][+-]?[0-9]+)?\\s*$"));
    return number.match(text).hasMatch();
}

double toDouble(const QString& text)
{
    return guarded("GMath", "toDouble", 0.0, [&]() -> double {
        if (!readsAsNumber(text))
            return 0.0;
        // Empty pieces count here, so ",5" and "5," read alike in every locale.
        const QStringList pieces = text.split(QRegularExpression(QStringLiteral("[,.]")));
        if (pieces.size() <= 1)
            return convertNumber(text);
        const QString whole = pieces.first().trimmed();
        // The sign is read from the text because a whole part of zero cannot show it by
        // comparison: for -0,5 the fraction has to be subtracted to give -0.5.
        const bool negative = whole.startsWith(QLatin1Char('-'));
        // An empty whole part, or a sign alone ("-,5"), is 0.
        const double wholePart = (whole.isEmpty() || whole == QLatin1String("-")
                                  || whole == QLatin1String("+"))
            ? 0.0
            : convertNumber(whole);
        const QString digits = trimLeftZeroes(pieces.last().trimmed());
        double fraction = 0.0;
        if (!digits.isEmpty()) {
            for (const QChar c : digits) {
                if (!c.isDigit() || c.unicode() > '9')
                    raiseError(13, QStringLiteral("GMath"), QStringLiteral("Type mismatch"));
            }
            // The digit count sets the scale, so leading zeros count: 2,050 leaves the digits 05,
            // which give 5 / 100 and a result of 2.05.
            fraction = digits.toDouble() / std::pow(10.0, digits.size());
        }
        return negative ? wholePart - fraction : wholePart + fraction;
    });
}

} // namespace GMath
