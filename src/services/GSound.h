#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// The program's sounds (the "WAVE" resources 204, 206 and 208).
namespace GSound {

// Plays the sound; asynchronously when async, else returns when it ends. Without
// an audio output, or without the sound player module, nothing happens.
void PlayResSound(qint32 soundId, bool async);

// The sound player module (Qt Multimedia and the audio libraries), opened at the
// first sound from the program's own folder rather than linked.
struct Player {
    bool (*hasOutput)() = nullptr;
    bool (*play)(const char* url, bool wait) = nullptr;
};

// Opens the module in that folder; null with the reason when it is not there or
// is not the sound player.
std::unique_ptr<Player> openPlayer(const QString& folder, QString& reason);

} // namespace GSound
