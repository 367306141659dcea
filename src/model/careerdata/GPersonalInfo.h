#pragma once

#include <QString>
#include <QStringList>

// Routines of the career data store that other parts rely on.
namespace GPersonalInfo {

// "..", ",,", ";;" and ". ." each reduced to a single mark, in that order.
QString removeDoublePunctuation(const QString& text);
// True when the text is not empty and holds only blanks, "(", ")", ".", digits,
// "#", "x" and "+" (no hyphen, no upper-case X).
bool isPhoneNumber(const QString& text);
// The ISIS escape, then the markup escape, undone.
QString decodeAllEvilChars(const QString& text);
// A language occurrence ("^tInglés^z…") as a sentence names it: Spanish writes
// languages in lower case ("conocimientos de inglés"); initialisms ("LSE") and
// the other subfields keep their capitals.
QString languageInSentence(const QString& occurrence);
// The items an occurrence's "^t" names when a sentence lists it among others: the
// text split where it joins several itself ("Microsoft Excel y Power BI", "Git,
// Docker e integración continua"; not inside brackets), one "^t…" occurrence per
// item, so that the whole list reads "a, b y c". An occurrence without "^t" comes
// back as it is.
QStringList itemsInSentence(const QString& occurrence);

} // namespace GPersonalInfo
