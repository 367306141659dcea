#include "model/careerdata/CEnglishNameTitle.h"

CEnglishNameTitle::CEnglishNameTitle()
    : CNameTitleTable({QStringLiteral("Mr")}, {QStringLiteral("Ms"), QStringLiteral("Mrs")})
{
}

EGender CEnglishNameTitle::getGender(const QString& aTitle)
{
    // This strategy stays quiet on failure and leaves the gender open.
    try {
        return lookUp(aTitle);
    } catch (...) {
        return eUndetermined;
    }
}
