// The program's sound player, a module of its own opened at the first sound: Qt
// Multimedia and the audio libraries it brings (PulseAudio, sndfile, FLAC, Vorbis,
// Opus, MP3...) would otherwise be loaded at every start of the program. It sees
// no layer: the program hands it the sound's resource as a URL.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <map>

namespace {

// One effect per sound, kept for the run (owned by the application object).
QSoundEffect* effectFor(const QString& url)
{
    static std::map<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[url];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(url));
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

} // namespace

// Nothing thrown may cross into the program: each function answers false instead.
extern "C" {

// Whether the machine has an audio output to play on.
Q_DECL_EXPORT bool bmSoundHasOutput()
{
    try {
        return !QMediaDevices::audioOutputs().isEmpty();
    } catch (...) {
        return false;
    }
}

// Plays the sound at url (UTF-8, "qrc:/..."); returns when it ends if wait is set.
Q_DECL_EXPORT bool bmSoundPlay(const char* url, bool wait)
{
    try {
        QSoundEffect* effect = effectFor(QString::fromUtf8(url));
        effect->play();
        if (wait)
            waitForEnd(effect);
        return true;
    } catch (...) {
        return false;
    }
}

} // extern "C"
