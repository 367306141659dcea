#include "dispatch/GDispatch.h"

#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "core/registry/RegistryStore.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"

#include <QDateTime>

namespace {
const QString FlagName = QStringLiteral("ConvertedFromIsisToIni");
}

namespace GDispatch {

bool ConvertedFromIsisToIni()
{
    return guarded("GDispatch", "ConvertedFromIsisToIni", false, [] {
        CRegistry registry;
        registry.setRootKey(HKEY_CURRENT_USER);
        return registry.ValueExists(GApp::RegistryRootKey(), FlagName, HKEY_CURRENT_USER);
    });
}

void setConvertedFromIsisToIni(bool value)
{
    guarded("GDispatch", "ConvertedFromIsisToIni", [&] {
        CRegistry registry;
        registry.setRootKey(HKEY_CURRENT_USER);
        if (!registry.OpenKey(GApp::RegistryRootKey()))
            return;
        if (value)
            registry.WriteString(FlagName, QDateTime::currentDateTime().toString(Qt::ISODate));
        else
            registry.RemoveValue(FlagName);
    });
}

void convertFromIsisToIni(qint32 hIsisApp, const std::shared_ptr<CPersonalInfoComposite>& rPersonalInfo,
                          const std::shared_ptr<ICompanyDB>& rCompanyDb, const std::shared_ptr<CLabels>& rLabels)
{
    guarded("GDispatch", "convertFromIsisToIni", [&] {
        if (ConvertedFromIsisToIni())
            return;
        const auto folders = GFileSystem::getFolders(GApp::DispatchPath(), QString());
        CDispatch dispatch;
        dispatch.Create(hIsisApp, rPersonalInfo, rCompanyDb, rLabels);
        for (const QVariant& name : folders->AsCollection())
            dispatch.convertToIni(name.toString());
        setConvertedFromIsisToIni(true);
    });
}

} // namespace GDispatch
