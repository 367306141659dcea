#pragma once

#include <QStringList>

namespace IsisPieces {

// Splits at every separator, keeping empty pieces, then drops one empty piece at
// the very start and one at the very end ("10:1,52:2," gives two pieces).
QStringList split(const QString& text, QChar separator);

} // namespace IsisPieces
