/*
 * Answers questions about the user's locale: measurement system, a two-letter language code and
 * the date formats it lists.
 */
#include "core/CLocale.h"

#include "core/ErrorGuard.h"
#include "core/GLocale.h"

#include <QLocale>

bool CLocale::Metric() const
{
    return guarded("CLocale", "Metric", false, [&] {
        // QLocale has separate US and UK imperial systems; both give False.
        return GLocale::userLocale().measurementSystem() == QLocale::MetricSystem;
    });
}

QString CLocale::Language() const
{
    return guarded("CLocale", "Language", QString(), [&] {
        // Only the language counts, not the country: Mexican and European Spanish both give "ES".
        // Languages not named here, such as Portuguese, fall back to "EN".
        switch (GLocale::userLocale().language()) {
        case QLocale::Spanish:
            return QStringLiteral("ES");
        case QLocale::Italian:
            return QStringLiteral("IT");
        case QLocale::German:
            return QStringLiteral("DE");
        case QLocale::French:
            return QStringLiteral("FR");
        default:
            return QStringLiteral("EN");
        }
    });
}

QVariant CLocale::getShortDateFormats() const
{
    return guarded("CLocale", "getShortDateFormats", QVariant(),
                   [&] { return getDateFormats(false); });
}

QVariant CLocale::getLongDateFormats() const
{
    return guarded("CLocale", "getLongDateFormats", QVariant(),
                   [&] { return getDateFormats(true); });
}

// Feeds the pictures one by one to GLocale::enumProc, which can end the listing early by returning
// False. The result is then fetched from GLocale, not built here, so the fetch must follow the
// loop.
QVariant CLocale::getDateFormats(bool longFormats) const
{
    for (const QString& picture : GLocale::listedDateFormats(GLocale::userLocale(), longFormats)) {
        if (!GLocale::enumProc(picture))
            break;
    }
    return GLocale::getDateFormats();
}
