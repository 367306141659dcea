/*
 * Takes a dispatch name, finds its folder under the dispatch path and looks there for five files,
 * ending with false at the first one missing. Only their presence counts; their content is not
 * read, and an exception also answers false.
 */
#include "dispatch/CContainsValidDispatch.h"

#include "core/ErrorGuard.h"
#include "model/dispatches/GDispatchFiles.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"

bool CContainsValidDispatch::Exec(const QVariant& ParamList)
{
    return guarded("CContainsValidDispatch", "IBooleanFunctor_Exec", false, [&] {
        const QString name = ParamList.toString();
        const QString root = GApp::DispatchPath();
        const QString folder = GDispatchFiles::folder(root, name);
        if (folder.isEmpty() || !GFileSystem::directoryExists(folder))
            return false;
        for (const char* suffix : {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"})
            if (!GFileSystem::FileExists(GDispatchFiles::filePath(root, name, QLatin1String(suffix))))
                return false;
        return true;
    });
}
