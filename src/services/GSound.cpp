#include "services/GSound.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

// The module's file name without the system's prefix and suffix (libbmsound.so, bmsound.dll).
#ifdef BM_SOUND_MODULE
constexpr const char* kModule = BM_SOUND_MODULE;
#else
constexpr const char* kModule = "bmsound";
#endif

// Opened by the first sound, from the program's folder; null for the whole run
// when it cannot be: the program then plays no sound.
const GSound::Player* player()
{
    static const std::unique_ptr<GSound::Player> opened = [] {
        QString reason;
        return GSound::openPlayer(QCoreApplication::applicationDirPath(), reason);
    }();
    return opened.get();
}

} // namespace

namespace GSound {

std::unique_ptr<Player> openPlayer(const QString& folder, QString& reason)
{
    // Only the given folder is looked in: never the current folder or the system's search.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        reason = QStringLiteral("The sound player is looked for only in the program's own folder, not in \"%1\"")
                     .arg(folder);
        return nullptr;
    }
    QLibrary file(QDir(folder).filePath(QLatin1String(kModule)));
    if (!file.load()) {
        reason = file.errorString();
        return nullptr;
    }
    // Never unloaded: Qt Multimedia keeps threads and handlers until the end.
    auto opened = std::make_unique<Player>();
    opened->hasOutput = reinterpret_cast<decltype(Player::hasOutput)>(file.resolve("bmSoundHasOutput"));
    opened->play = reinterpret_cast<decltype(Player::play)>(file.resolve("bmSoundPlay"));
    if (!opened->hasOutput || !opened->play) {
        reason = QStringLiteral("%1 is not the sound player").arg(file.fileName());
        return nullptr;
    }
    return opened;
}

void PlayResSound(qint32 soundId, bool async)
{
    guarded("GSound", "PlayResSound", [&] {
        const Player* sounds = player();
        if (!sounds || !sounds->hasOutput())
            return;
        const QString path = GString::resourcePath(soundId, QStringLiteral("WAVE"));
        if (path.isEmpty())
            raiseError(vbObjectError + 1, QStringLiteral("GSound.PlayResSound"),
                       QStringLiteral("Resource %1 of type WAVE not found").arg(soundId));
        sounds->play((QStringLiteral("qrc") + path).toUtf8().constData(), !async);
    });
}

} // namespace GSound
