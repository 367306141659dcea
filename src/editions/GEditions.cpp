#include "editions/GEditions.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "editions/CVersionBR.h"
#include "editions/CVersionDravonetES.h"
#include "editions/CVersionES.h"
#include "editions/CVersionPelmarES.h"
#include "editions/CVersionTolvanterLiteES.h"
#include "editions/CVersionUSNoDB.h"
#include "editions/CVersionUSWithDB.h"
#include "services/GError.h"

namespace GEditions {

std::shared_ptr<IVersion> dispatchVersion(const QString& editionId)
{
    return guarded("GVersion", "dispatchVersion", std::shared_ptr<IVersion>(), [&]() -> std::shared_ptr<IVersion> {
        if (editionId == QLatin1String("US"))
            return std::make_shared<CVersionUSNoDB>();
        if (editionId == QLatin1String("USDB"))
            return std::make_shared<CVersionUSWithDB>();
        if (editionId == QLatin1String("ES") || editionId == QLatin1String("ES-ST"))
            return std::make_shared<CVersionES>();
        if (editionId == QLatin1String("BR"))
            return std::make_shared<CVersionBR>();
        if (editionId == QLatin1String("PelmarES"))
            return std::make_shared<CVersionPelmarES>();
        if (editionId == QLatin1String("DravonetES"))
            return std::make_shared<CVersionDravonetES>();
        if (editionId == QLatin1String("TolvanterESLite"))
            return std::make_shared<CVersionTolvanterLiteES>();
        raiseError(vbObjectError + 0x400, QStringLiteral("GVersion>>dispatchVersion"),
                   editionId + QStringLiteral(" is not a valid versionId."));
    });
}

std::shared_ptr<IVersion> selectEdition(const QString& stringTableText)
{
    return dispatchVersion(stringTableText.trimmed());
}

void install()
{
    GVersion::setMaker(&selectEdition);
    GError::setReportLocaleSource([] {
        const auto version = GVersion::Current();
        return version ? version->QualityAssuranceReportLocale() : 0;
    });
}

QString startupEditionId(const QStringList& arguments, const QString& environmentValue)
{
    const QString option = QStringLiteral("--edition");
    // The first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == option)
            return i + 1 < arguments.size() ? arguments.at(i + 1).trimmed() : QString();
        if (argument.startsWith(option + QLatin1Char('=')))
            return argument.mid(option.size() + 1).trimmed();
    }
    return environmentValue.trimmed();
}

void chooseAtStartup(const QString& editionId)
{
    if (editionId.isEmpty())
        return;
    GVersion::setMaker([editionId](const QString&) { return dispatchVersion(editionId); });
}

QLocale documentLocale(const QString& editionId, const QLocale& system)
{
    const QString id = editionId.trimmed();
    QLocale edition(QLocale::Spanish, QLocale::Spain);
    if (id == QLatin1String("US") || id == QLatin1String("USDB"))
        edition = QLocale(QLocale::English, QLocale::UnitedStates);
    else if (id == QLatin1String("BR"))
        edition = QLocale(QLocale::Portuguese, QLocale::Brazil);
    return system.language() == edition.language() ? system : edition;
}

} // namespace GEditions
