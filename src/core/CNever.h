/*
 * Lets code that works with an IDateEx go on without a null check when there is no date. It has no
 * fields, so its answers are constant and the setters have nothing to store.
 */
#pragma once

#include "core/IDateEx.h"

// No date: 0 for every number, "" for every text, and nothing changes it.
class CNever : public IDateEx {
public:
    void newDay(qint32, qint32, qint32) override {}
    void newIsoDate(const QString&) override {}
    // The reliable test for a missing date, since the other answers are ordinary looking values:
    // asDate returns a valid QDate of the year 1899, although Year gives 0.
    bool IsNever() const override { return true; }
    QString WeekDay() const override { return {}; }
    qint32 Day() const override { return 0; }
    qint32 MonthNumber() const override { return 0; }
    QString MonthName() const override { return {}; }
    qint32 Year() const override { return 0; }
    qint32 TwoDigitsYear() const override { return 0; }
    QString LongDateFormat() const override { return {}; }
    QString MediumDateFormat() const override { return {}; }
    QString ShortDateFormat() const override { return {}; }
    QString ISODateFormat() const override { return {}; }
    // Gives 0 even against a real date, so 0 does not mean that the two dates lie in the same
    // year.
    qint32 yearsSince(const IDateEx&) const override { return 0; }
    void fromDate(const QDate&) override {}
    // The zero date value (30 December 1899).
    QDate asDate() const override { return QDate(1899, 12, 30); }
};
