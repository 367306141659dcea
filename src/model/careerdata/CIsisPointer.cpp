#include "model/careerdata/CIsisPointer.h"

#include "model/careerdata/GIsis.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "platform/isis/IsisLib.h"

namespace {


// The library's failure, named with the pointer it was reading.
[[noreturn]] void raiseLibrary(const QString& call, int result, const CIsisPointer& pointer)
{
    const QString text = call + QString::number(result) + QStringLiteral(" CIsisPointer = ")
        + pointer.TextRepresentation();
    raiseError(qAbs(result), text, text);
}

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
    setField(Field);
    setOcc(Occ);
}

QString CIsisPointer::TextRepresentation() const
{
    return QString::number(Field()) + QLatin1Char(':') + QString::number(Occ());
}

void CIsisPointer::FromTextRepresentation(const QString& TextRepresentation)
{
    guarded("CIsisPointer", "FromTextRepresentation", [&] {
        const QStringList pieces = CString(TextRepresentation).Parse(QStringLiteral(":"))->NewEnum();
        if (pieces.isEmpty())
            raiseError(5, QStringLiteral("CIsisPointer"),
                       QStringLiteral("Not a pointer: ") + TextRepresentation);
        setField(wholeNumber(pieces.first()));
        setOcc(wholeNumber(pieces.last()));
    });
}

void CIsisPointer::LoadToShelf(int fromSpace, int fromShelf, int toSpace, int toShelf) const
{
    guarded("CIsisPointer", "LoadToShelf", [&] {
        QString text;
        const int n = IsisRecField(fromSpace, fromShelf, Field(), Occ(), text, GIsis::OccurrenceBuffer);
        if (n <= 0)
            raiseLibrary(QStringLiteral("GIsis.IsisRecField() returned "), n, *this);
        const QString update = QLatin1Char('a') + QString::number(Field()) + GIsis::updateChar()
            + text.left(n) + GIsis::updateChar();
        const int r = IsisRecFieldUpdate(toSpace, toShelf, update);
        if (r != 0)
            raiseLibrary(QStringLiteral("GIsis.IsisRecFieldUpdate() returned "), r, *this);
    });
}
