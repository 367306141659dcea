#pragma once

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QVariant>

// The user's locale and its date-format pictures.
//
// Qt cannot list a locale's date formats the way the system's enumeration
// does, so listedDateFormats stands in for it: the locale's own format first
// (the user's choice), then further pictures of the locale's language.
namespace GLocale {

// The locale every locale-dependent routine reads: the user's default locale,
// unless one has been pinned (tests pin one so dates and numbers read the same
// on every machine).
QLocale userLocale();
void setUserLocale(const QLocale& locale);
void resetUserLocale();

// The date-format pictures the system lists for the locale, in the system's order.
QStringList listedDateFormats(const QLocale& locale, bool longFormats);

// One step of a format enumeration: collects the picture (up to its first NUL)
// at the front of the list being collected; True asks for the next picture.
bool enumProc(const QString& picture);
// The pictures collected by enumProc (a Variant array counted from 0, in the
// reverse of the enumeration order; Empty when none); ends the collection.
QVariant getDateFormats();

// Whether a text reads as a date, the same on every machine: an ISO date
// "yyyy-mm-dd", optionally followed by "T" or a blank and a time "hh:mm" or
// "hh:mm:ss", naming a real date and time.
bool readsAsDate(const QString& text);

// A date written as text: an ISO date as above, else one of the user locale's
// short or long pictures (two-digit years fall in 1930..2029). A null date
// when the text names none.
QDate readDate(const QString& text);

// The date written with a picture in the user's language.
QString formatDate(const QDate& date, const QString& picture);

} // namespace GLocale
