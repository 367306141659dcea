#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The ISIS upper-case table of keys and searches: letters become capitals and
// the Western accented letters lose their accent ("Ñandú" -> "NANDU"), as the
// classic table over Windows-1252 does. Characters that 1252 lacks are upper-
// cased by Unicode rules, so no character is ever lost.
namespace IsisUpperCase {

QChar apply(QChar c);
QString apply(QStringView text);

} // namespace IsisUpperCase
