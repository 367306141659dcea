#pragma once

#include <QString>

// Routines of the career data store that other parts rely on.
namespace GPersonalInfo {

// "..", ",,", ";;" and ". ." each reduced to a single mark, in that order.
QString removeDoublePunctuation(const QString& text);

} // namespace GPersonalInfo
