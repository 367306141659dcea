#include "services/GSound.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#ifdef BM_HAVE_MULTIMEDIA
#include <QCoreApplication>
#include <QEventLoop>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <map>
#endif

namespace {

#ifdef BM_HAVE_MULTIMEDIA
// One effect per sound, kept for the run (owned by the application object).
QSoundEffect* effectFor(qint32 soundId)
{
    static std::map<qint32, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[soundId];
    if (!effect) {
        const QString path = GString::resourcePath(soundId, QStringLiteral("WAVE"));
        if (path.isEmpty())
            raiseError(vbObjectError + 1, QStringLiteral("GSound.PlayResSound"),
                       QStringLiteral("Resource %1 of type WAVE not found").arg(soundId));
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    return effect;
}

// Back when the sound has ended, failed, or after a minute at most.
void waitForEnd(QSoundEffect* effect)
{
    QEventLoop loop;
    bool started = effect->isPlaying();
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect->isPlaying())
            started = true;
        else if (started)
            loop.quit();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect->status() == QSoundEffect::Error)
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (effect->status() != QSoundEffect::Error)
        loop.exec();
}
#endif

} // namespace

namespace GSound {

void PlayResSound(qint32 soundId, bool async)
{
    guarded("GSound", "PlayResSound", [&] {
#ifdef BM_HAVE_MULTIMEDIA
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
        QSoundEffect* effect = effectFor(soundId);
        effect->play();
        if (!async)
            waitForEnd(effect);
#else
        Q_UNUSED(soundId);
        Q_UNUSED(async);
#endif
    });
}

} // namespace GSound
