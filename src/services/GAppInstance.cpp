// The single-instance part of GApp: finding the running instance and handing
// the start over to it.
#include "services/GApp.h"

#include "core/ErrorGuard.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "core/registry/RegistryStore.h"
#include "model/careerdata/GModelHost.h"
#include "services/CApplicationSingleton.h"
#include "services/GAppState.h"
#include "services/GPlainBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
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

GSafeFile::Leftovers clearLeftovers()
{
    return guarded("GApp", "clearLeftovers", GSafeFile::Leftovers(), [] {
        // The folders the program writes its own files in: the career log's and
        // its backup's, the label sheets', the user's words', the settings' and
        // each dispatch's.
        QStringList folders;
        const auto add = [&](const QString& path) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!folders.contains(folder))
                folders << folder;
        };
        for (const QString& path : {CareerLogPath(), LabelsPath(), LexPath() + QStringLiteral("custom.dic"),
                                    RegistryStore::filePath()})
            add(path);
        const QDir dispatches(DispatchPath());
        for (const QString& name : dispatches.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            add(dispatches.filePath(name) + QLatin1Char('/') + name);
        const GSafeFile::Leftovers found = GSafeFile::clearLeftovers(folders);
        if (!found.recovered.isEmpty()) {
            QStringList lines;
            for (qsizetype i = 0; i < found.recovered.size(); ++i)
                lines << GString::rcString(48449).arg(QDir::toNativeSeparators(found.documents[i]),
                                                      QDir::toNativeSeparators(found.recovered[i]));
            GModelHost::tellUser(GString::rcString(8700), GString::rcString(48448).arg(lines.join(QLatin1Char('\n'))));
        }
        return found;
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
