/*
 * Holds a field tag and an occurrence number and converts the pair to and from text such as
 * "52:2".
 */
#include "careerdata/CIsisPointer.h"

#include "careerdata/IsisPieces.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"

namespace {

// Spaces around the number are accepted; an empty piece or one with other characters raises error
// 13.
int wholeNumber(const QString& piece)
{
    bool ok = false;
    const int n = piece.trimmed().toInt(&ok);
    if (!ok)
        raiseError(13, QStringLiteral("CIsisPointer"), QStringLiteral("Type mismatch: ") + piece);
    return n;
}

} // namespace

void CIsisPointer::Create(int Field, int Occ)
{
    m_field = Field;
    m_occ = Occ;
}

QString CIsisPointer::TextRepresentation() const
{
    return QString::number(m_field) + QLatin1Char(':') + QString::number(m_occ);
}

void CIsisPointer::FromTextRepresentation(const QString& TextRepresentation)
{
    guarded("CIsisPointer", "FromTextRepresentation", [&] {
        const QStringList pieces = IsisPieces::split(TextRepresentation, QLatin1Char(':'));
        // Empty text and a lone ":" both give no pieces and end here, before first() and last()
        // are called on an empty list.
        if (pieces.isEmpty())
            raiseError(5, QStringLiteral("CIsisPointer"),
                       QStringLiteral("Not a pointer: ") + TextRepresentation);
        m_field = wholeNumber(pieces.first());
        m_occ = wholeNumber(pieces.last());
    });
}

void CIsisPointer::LoadToShelf(int, int, int, int) const
{
    // TODO(library)
}
