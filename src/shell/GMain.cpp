#include "shell/GMain.h"

#include "careerdata/GCareerLogConversion.h"
#include "core/ErrorGuard.h"
#include "services/GApp.h"

#include <QFileInfo>

namespace {

QString withoutMst(const QString& path)
{
    const QString mst = QStringLiteral(".mst");
    return path.endsWith(mst) ? path.left(path.size() - mst.size()) : path;
}

} // namespace

namespace GMain {

bool convertToVelmIsis()
{
    const bool settled = guarded("GMain", "convertToVelmIsis", false, [] {
        const QString oldPath = GApp::OldCareerLogPath();
        if (!QFileInfo::exists(oldPath))
            return true;
        const QString target = withoutMst(GApp::CareerLogPath());
        // The user's current career log is never replaced.
        if (GCareerLogConversion::holdsData(target))
            return true;
        GCareerLogConversion::convertInto(withoutMst(oldPath), target);
        return true;
    });
    if (settled)
        GApp::setConvertedToVelmIsis(true);
    return settled;
}

} // namespace GMain
