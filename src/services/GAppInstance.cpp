// The single-instance part of GApp: finding the running instance and handing
// the start over to it.
#include "services/GApp.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "model/careerdata/GCareerLogFiles.h"
#include "services/CApplicationSingleton.h"
#include "services/GAppState.h"
#include "services/GPlainBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <cstdio>
#include <cstdlib>

using namespace GAppState;

namespace GApp {

QString instanceName()
{
    // Keyed by the data folder: a second start over the same files hands over
    // to the running program; one over other files (another HOME) runs alone.
    const QByteArray key = QDir::cleanPath(DataFolder()).toUtf8();
    return GString::stripAccent(productTitle()) + QLatin1Char('-')
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12));
}

bool hasPrevInstance()
{
    return guarded("GApp", "hasPrevInstance", false, [] {
        State& s = state();
        if (!s.singleton) {
            // With the data, so that one program holds a data folder whatever the
            // runtime folder of each start.
            QString folder = s.instanceFolder;
            if (folder.isEmpty())
                folder = DataFolder();
            s.singleton = std::make_unique<CApplicationSingleton>(folder, instanceName());
        }
        return s.singleton->IsAnotherInstanceRunning();
    });
}

CApplicationSingleton* applicationSingleton() { return state().singleton.get(); }

QStringList clearLeftovers()
{
    return guarded("GApp", "clearLeftovers", QStringList(), [] {
        const auto withoutMst = [](QString path) {
            if (path.endsWith(QLatin1String(".mst")))
                path.chop(4);
            return path;
        };
        const QString careerLog = withoutMst(CareerLogPath());
        QStringList files;
        for (const QString& base : {careerLog, GCareerLogFiles::backupName(careerLog), withoutMst(LabelsPath())})
            files << base + QStringLiteral(".mst") << base + QStringLiteral(".xrf");
        files << LexPath() + QStringLiteral("custom.dic") << RegistryStore::filePath();
        // A dispatch's files are named after its folder.
        const QDir dispatches(DispatchPath());
        for (const QString& name : dispatches.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            const QDir folder(dispatches.filePath(name));
            for (const QString& file : folder.entryList({}, QDir::Files | QDir::NoSymLinks))
                if (file.startsWith(name))
                    files << folder.filePath(file);
        }
        return GSafeFile::removeLeftovers(files);
    });
}

void activatePrevInstance()
{
    guarded("GApp", "activatePrevInstance", [] {
        CApplicationSingleton* singleton = state().singleton.get();
        if (!singleton)
            return;
        if (!singleton->handOver()) {
            // The other program holds these files and cannot be reached: this one
            // must not write them as well.
            if (!singleton->IsAnotherInstanceRunning())
                return;
            GPlainBox::show(QStringLiteral("GApp.activatePrevInstance"), GPlainBox::Icon::Warning,
                            GString::rcString(8700), GString::rcString(48418).arg(QDir::toNativeSeparators(DataFolder())));
            std::fflush(nullptr);
            std::_Exit(0);
        }
        // Ends at once: nothing of this instance is saved and no window was shown.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

} // namespace GApp
