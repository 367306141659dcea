#pragma once

#include "core/GVariant.h"

#include <QDate>
#include <QString>

// A date passed between subsystems: a real date (CDateEx) or no date at all
// (CNever), so callers never test for a missing date.
class IDateEx : public virtual IObject {
public:
    // That day of that month of that year, whatever the locale's order of day
    // and month; a combination that names no real date is reported and ignored.
    virtual void newDay(qint32 aDay, qint32 aMonthNumber, qint32 aYear) = 0;
    // "yyyymmdd"; other lengths are ignored without a report.
    virtual void newIsoDate(const QString& anIsoDate) = 0;
    virtual bool IsNever() const = 0;
    virtual QString WeekDay() const = 0;
    virtual qint32 Day() const = 0;
    virtual qint32 MonthNumber() const = 0;
    virtual QString MonthName() const = 0;
    virtual qint32 Year() const = 0;
    virtual qint32 TwoDigitsYear() const = 0;
    virtual QString LongDateFormat() const = 0;
    virtual QString MediumDateFormat() const = 0;
    virtual QString ShortDateFormat() const = 0;
    virtual QString ISODateFormat() const = 0;
    // Whole calendar years: this year minus the other date's year.
    virtual qint32 yearsSince(const IDateEx& anotherDate) const = 0;
    virtual void fromDate(const QDate& aDate) = 0;
    virtual QDate asDate() const = 0;
};
