#pragma once

#include <QString>
#include <QVariant>

// The user's locale facts, asked afresh at every call (GLocale::userLocale).
class CLocale {
public:
    // True for the metric system, False for the U.S. one.
    bool Metric() const;
    // "ES", "IT", "DE", "FR", or "EN" for any other language.
    QString Language() const;
    // The locale's date-format pictures, the last one listed by the system
    // first; a Variant array counted from 0.
    QVariant getShortDateFormats() const;
    QVariant getLongDateFormats() const;

private:
    QVariant getDateFormats(bool longFormats) const;
};
