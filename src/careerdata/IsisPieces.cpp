/*
 * Splits separated text while tolerating a separator at either end.
 */
#include "careerdata/IsisPieces.h"

namespace IsisPieces {

QStringList split(const QString& text, QChar separator)
{
    if (text.isEmpty())
        return {};
    QStringList pieces = text.split(separator);
    if (!pieces.isEmpty() && pieces.first().isEmpty())
        pieces.removeFirst();
    // A lone separator gives two empty pieces and loses both, leaving an empty list.
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    return pieces;
}

} // namespace IsisPieces
