#pragma once

#include "core/IDateEx.h"

#include <memory>

class CFecha;

// A real date (day resolution); today's date when made.
class CDateEx : public IDateEx {
public:
    CDateEx();
    ~CDateEx() override;

    void newDay(qint32 aDay, qint32 aMonthNumber, qint32 aYear) override;
    void newIsoDate(const QString& anIsoDate) override;
    bool IsNever() const override { return false; }
    // The day's name in the user's language, each word with a capital.
    QString WeekDay() const override;
    qint32 Day() const override;
    qint32 MonthNumber() const override;
    // The month's name in the user's language, each word with a capital.
    QString MonthName() const override;
    qint32 Year() const override;
    qint32 TwoDigitsYear() const override;
    // The first, third and (short) first format the locale lists; "" without a
    // report when there are too few.
    QString LongDateFormat() const override;
    QString MediumDateFormat() const override;
    QString ShortDateFormat() const override;
    QString ISODateFormat() const override;
    qint32 yearsSince(const IDateEx& anotherDate) const override;
    void fromDate(const QDate& aDate) override;
    QDate asDate() const override;

private:
    QString formatted(bool longFormats, int index) const;

    QDate m_date;
    std::unique_ptr<CFecha> m_fecha;
};
