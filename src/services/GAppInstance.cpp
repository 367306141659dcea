// The single-instance part of GApp: finding the running instance and handing
// the start over to it.
#include "services/GApp.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/CApplicationSingleton.h"
#include "services/GAppState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>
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
            QString folder = s.instanceFolder;
            if (folder.isEmpty())
                folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
            if (folder.isEmpty())
                folder = DataFolder();
            s.singleton = std::make_unique<CApplicationSingleton>(folder, instanceName());
        }
        return s.singleton->IsAnotherInstanceRunning();
    });
}

CApplicationSingleton* applicationSingleton() { return state().singleton.get(); }

void activatePrevInstance()
{
    guarded("GApp", "activatePrevInstance", [] {
        CApplicationSingleton* singleton = state().singleton.get();
        if (!singleton || !singleton->handOver())
            return;
        // Ends at once: nothing of this instance is saved and no window was shown.
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

} // namespace GApp
