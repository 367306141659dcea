/*
 * Turns dates into texts in the formats of the user's locale. An ISO text set here is kept beside
 * the date read from it, and LongDate and ShortDate write that date; getLongDates and
 * getShortDates take a date from the caller and leave the stored one alone. All four go through
 * getDates, which settles the date and applies each format CLocale lists.
 */
#include "core/CFecha.h"

#include "core/CException.h"
#include "core/CLocale.h"
#include "core/ErrorGuard.h"
#include "core/GLocale.h"
#include "core/GVariant.h"

#include <QDateTime>

namespace {

[[noreturn]] void typeMismatch(const QString& source)
{
    raiseError(13, source, QStringLiteral("Type mismatch"));
}

} // namespace

// Cuts the text at fixed places, 4 + 2 + 2: "20240229" gives 2024, 2 and 29, a real date, while
// "20240230" raises 13. The length is not checked here; callers do that first.
QDate CFecha::readIsoDate(const QString& anIsoDate)
{
    bool okYear = false, okMonth = false, okDay = false;
    const int year = anIsoDate.mid(0, 4).toInt(&okYear);
    const int month = anIsoDate.mid(4, 2).toInt(&okMonth);
    const int day = anIsoDate.mid(6, 2).toInt(&okDay);
    const QDate date(year, month, day);
    if (!okYear || !okMonth || !okDay || !date.isValid())
        typeMismatch(QStringLiteral("CFecha"));
    return date;
}

void CFecha::setISODate(const QString& sNewValue)
{
    guarded("CFecha", "ISODate", [&] {
        if (sNewValue.size() != 8)
            return;
        m_isoDate = sNewValue;
        m_date = readIsoDate(sNewValue);
    });
}

QString CFecha::LongDate() const
{
    return guarded("CFecha", "LongDate", QString(), [&] {
        // The stored text, not the date, tells whether anything has been set.
        if (m_isoDate.isEmpty())
            return QString();
        // Element 0 is the user's own choice of format. Calling getDates directly lets a failure
        // reach this method's own guard.
        return GVariant::elements(getDates(m_date, true)).value(0).toString();
    });
}

QString CFecha::ShortDate() const
{
    return guarded("CFecha", "ShortDate", QString(), [&] {
        if (m_isoDate.isEmpty())
            return QString();
        return GVariant::elements(getDates(m_date, false)).value(0).toString();
    });
}

QVariant CFecha::getLongDates(const QVariant& sDate) const
{
    return guarded("CFecha", "getLongDates", QVariant(), [&] { return getDates(sDate, true); });
}

QVariant CFecha::getShortDates(const QVariant& sDate) const
{
    return guarded("CFecha", "getShortDates", QVariant(), [&] { return getDates(sDate, false); });
}

// Accepts a date, a date with time (the time is dropped) or anything else as text read by the
// user's locale. Raises 13 when no valid date results, so the public callers' guards decide what
// is returned.
QVariant CFecha::getDates(const QVariant& sDate, bool longFormats) const
{
    QDate date;
    if (sDate.metaType().id() == QMetaType::QDate)
        date = sDate.toDate();
    else if (sDate.metaType().id() == QMetaType::QDateTime)
        date = sDate.toDateTime().date();
    else
        date = GLocale::readDate(sDate.toString());
    if (!date.isValid())
        typeMismatch(QStringLiteral("CFecha"));
    const CLocale locale;
    // The pictures come last-listed first; putting each result at the front
    // gives the system's own order back.
    QVariantList dates;
    for (const QVariant& picture : GVariant::elements(
             longFormats ? locale.getLongDateFormats() : locale.getShortDateFormats()))
        dates.prepend(GLocale::formatDate(date, picture.toString()));
    return GVariant::array(dates);
}
