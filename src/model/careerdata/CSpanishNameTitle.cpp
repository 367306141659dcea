/*
 * Hands the shared title table a list of men's and one of women's Spanish titles, and answers a
 * lookup with a gender, eMale when the lookup raises an error.
 */
#include "model/careerdata/CSpanishNameTitle.h"

#include "core/ErrorGuard.h"

CSpanishNameTitle::CSpanishNameTitle()
    : CNameTitleTable({QStringLiteral("D"), QStringLiteral("Dr"), QStringLiteral("Don"),
                       QStringLiteral("Sr")},
                      {QStringLiteral("Doña"), QStringLiteral("D.ª"), QStringLiteral("Dª"), QStringLiteral("Dña"),
                       QStringLiteral("Sra"), QStringLiteral("Srta")})
{
}

EGender CSpanishNameTitle::getGender(const QString& aTitle)
{
    return guarded("CSpanishNameTitle", "getGender", eMale, [&] { return lookUp(aTitle); });
}
