/*
 * Holds one calendar date and answers questions about it as numbers, names and formatted texts.
 * Setters build or read the new date first and store it last, so a rejected date leaves the old
 * one in place. Names come straight from the user's locale, while the long, medium and short texts
 * are picked by position from the lists a CFecha helper builds for the same date.
 */
#include "core/CDateEx.h"

#include "core/CException.h"
#include "core/CFecha.h"
#include "core/ErrorGuard.h"
#include "core/GLocale.h"

namespace {

// Raises the first letter after the start or after any non-letter and leaves the other letters as
// they are, so "segunda-feira" becomes "Segunda-Feira".
QString capitalizeWords(const QString& text)
{
    QString result = text;
    bool startOfWord = true;
    for (QChar& c : result) {
        if (c.isLetter()) {
            if (startOfWord)
                c = c.toUpper();
            startOfWord = false;
        } else {
            startOfWord = true;
        }
    }
    return result;
}

} // namespace

CDateEx::CDateEx() : m_date(QDate::currentDate()), m_fecha(std::make_unique<CFecha>()) {}

CDateEx::~CDateEx() = default;

void CDateEx::newDay(qint32 aDay, qint32 aMonthNumber, qint32 aYear)
{
    guarded("CDateEx", "IDateEx_newDay", [&] {
        const QDate date(aYear, aMonthNumber, aDay);
        // QDate takes impossible parts without complaint, such as 30 February, and only isValid
        // tells; the check must come before m_date is replaced.
        if (!date.isValid())
            raiseError(13, QStringLiteral("CDateEx"), QStringLiteral("Type mismatch"));
        m_date = date;
    });
}

void CDateEx::newIsoDate(const QString& anIsoDate)
{
    guarded("CDateEx", "IDateEx_newIsoDate", [&] {
        // Any other length is ignored without an error; eight characters that name no real date
        // raise one.
        if (anIsoDate.size() != 8)
            return;
        m_date = CFecha::readIsoDate(anIsoDate);
    });
}

QString CDateEx::WeekDay() const
{
    return guarded("CDateEx", "IDateEx_WeekDay", QString(), [&] {
        // QDate and QLocale both count weekdays from 1 (Monday) to 7 (Sunday), so the number
        // passes unchanged.
        return capitalizeWords(GLocale::userLocale().dayName(m_date.dayOfWeek()));
    });
}

qint32 CDateEx::Day() const { return m_date.day(); }

qint32 CDateEx::MonthNumber() const { return m_date.month(); }

QString CDateEx::MonthName() const
{
    return guarded("CDateEx", "IDateEx_MonthName", QString(), [&] {
        return capitalizeWords(GLocale::userLocale().standaloneMonthName(m_date.month()));
    });
}

qint32 CDateEx::Year() const { return m_date.year(); }

// A plain number without a leading zero: 2007 gives 7.
qint32 CDateEx::TwoDigitsYear() const { return m_date.year() % 100; }

QString CDateEx::formatted(bool longFormats, int index) const
{
    try {
        const QVariant dates = longFormats ? m_fecha->getLongDates(m_date)
                                           : m_fecha->getShortDates(m_date);
        // The index counts from 0, and value() gives an empty QVariant past the end, hence "" for
        // a short list.
        return GVariant::elements(dates).value(index).toString();
    } catch (...) {
        return {};
    }
}

QString CDateEx::LongDateFormat() const { return formatted(true, 0); }

QString CDateEx::MediumDateFormat() const { return formatted(true, 2); }

QString CDateEx::ShortDateFormat() const { return formatted(false, 0); }

QString CDateEx::ISODateFormat() const
{
    return guarded("CDateEx", "IDateEx_ISODateFormat", QString(),
                   [&] { return m_date.toString(QStringLiteral("yyyyMMdd")); });
}

// Subtracts calendar years and ignores month and day: 1 January 2021 is 1 year since 31 December
// 2020.
qint32 CDateEx::yearsSince(const IDateEx& anotherDate) const
{
    return guarded("CDateEx", "IDateEx_yearsSince", 0,
                   [&] { return Year() - anotherDate.Year(); });
}

void CDateEx::fromDate(const QDate& aDate)
{
    // An invalid QDate has 0 for day, month and year, which newDay rejects, so the date held
    // stays.
    guarded("CDateEx", "IDateEx_fromDate",
            [&] { newDay(aDate.day(), aDate.month(), aDate.year()); });
}

QDate CDateEx::asDate() const { return m_date; }
