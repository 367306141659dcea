#pragma once

#include <QtGlobal>

// The program's sounds (the "WAVE" resources 204, 206 and 208).
namespace GSound {

// Plays the sound; asynchronously when async, else returns when it ends. Without
// an audio output (or without sound support in the build) nothing happens.
void PlayResSound(qint32 soundId, bool async);

} // namespace GSound
