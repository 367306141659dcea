#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// A date in the formats of the user's locale, and a date held as ISO text.
class CFecha {
public:
    // The stored ISO text ("" at creation).
    QString ISODate() const { return m_isoDate; }
    // An 8-character "yyyymmdd" is stored and read; a text that names no real
    // date is reported and the date stays, the text staying stored; other
    // lengths are ignored.
    void setISODate(const QString& sNewValue);
    // The stored date in the user's long or short format; "" when no ISO text is stored.
    QString LongDate() const;
    QString ShortDate() const;
    // The date (a date value, or a text read in the user's locale) written with
    // every long or short format of the user's locale, in the order the system
    // lists them (element 0 the user's choice); a Variant array counted from 0.
    QVariant getLongDates(const QVariant& sDate) const;
    QVariant getShortDates(const QVariant& sDate) const;

    // The date of "yyyymmdd"; a CException when it names no real date.
    static QDate readIsoDate(const QString& anIsoDate);

private:
    QVariant getDates(const QVariant& sDate, bool longFormats) const;

    QString m_isoDate;
    QDate m_date;
};
