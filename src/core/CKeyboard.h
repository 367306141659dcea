#pragma once

#include <QtGlobal>

// Whether a key is down. The desktop gives no asynchronous key state here, so no
// key ever reads as down; the about window keeps one for its lifetime.
class CKeyboard {
public:
    bool isDown(qint32 keyCode) const;
};
