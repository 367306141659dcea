#include "model/careerdata/CBrazilianNameTitle.h"

#include "core/ErrorGuard.h"

CBrazilianNameTitle::CBrazilianNameTitle()
    : CNameTitleTable({QStringLiteral("Sr"), QStringLiteral("Senhor"), QStringLiteral("Dr"), QStringLiteral("Doutor"),
                       QStringLiteral("Prof"), QStringLiteral("Professor"), QStringLiteral("Eng"),
                       QStringLiteral("Engenheiro")},
                      {QStringLiteral("Sra"), QStringLiteral("Senhora"), QStringLiteral("Srta"),
                       QStringLiteral("Senhorita"), QStringLiteral("Dra"), QStringLiteral("Doutora"),
                       QStringLiteral("Profa"), QStringLiteral("Professora"), QStringLiteral("Enga"),
                       QStringLiteral("Engenheira"), QStringLiteral("D"), QStringLiteral("Dona")})
{
}

EGender CBrazilianNameTitle::getGender(const QString& aTitle)
{
    return guarded("CBrazilianNameTitle", "getGender", eUndetermined, [&] { return lookUp(aTitle); });
}
