#pragma once

#include <QString>

// Floor, ceiling and the reading of numbers typed with either decimal separator.
namespace GMath {

// The true mathematical floor and ceiling (a whole number is its own floor and ceiling).
double floor(double x);
double ceiling(double x);

// Removes "0" characters from the end of the text (the fraction digits of a number).
QString trimLeftZeroes(const QString& text);

// A number typed with "," or "." as decimal separator, whatever the user's locale;
// 0 when the text is not a number. Of several separators the first piece is the
// whole part and the last the fraction.
double toDouble(const QString& text);

// The system's numeric test, the same on every machine: blanks at either end,
// an optional sign, digits with any "," or "." among them (at least one digit),
// and an optional exponent ("e" or "E", optional sign, digits).
bool readsAsNumber(const QString& text);

} // namespace GMath
