#include "dispatch/CContainsValidDispatch.h"

#include "core/ErrorGuard.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"

bool CContainsValidDispatch::Exec(const QVariant& ParamList)
{
    return guarded("CContainsValidDispatch", "IBooleanFunctor_Exec", false, [&] {
        const QString name = ParamList.toString();
        if (!GFileSystem::isValidFileOrFolderName(name))
            return false;
        const QString folder = GApp::DispatchPath() + name;
        if (!GFileSystem::directoryExists(folder))
            return false;
        for (const char* suffix : {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"})
            if (!GFileSystem::FileExists(folder + QLatin1Char('/') + name + QLatin1String(suffix)))
                return false;
        return true;
    });
}
