/*
 * Answers False for every key code without asking the platform.
 */
#include "core/CKeyboard.h"

bool CKeyboard::isDown(qint32 /*keyCode*/) const { return false; }
