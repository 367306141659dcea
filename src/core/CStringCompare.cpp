#include "core/CStringCompare.h"

#include <QCollator>
#include <QLocale>

int CStringCompare::comp(const QString& String1, const QString& String2)
{
    return compareText(String1, String2);
}

int CStringCompare::compareText(const QString& a, const QString& b)
{
    // One collator per thread: making one is costly and sorts call this often.
    thread_local QCollator collator = [] {
        QCollator c{QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int c = collator.compare(a, b);
    return (c > 0) - (c < 0);
}
