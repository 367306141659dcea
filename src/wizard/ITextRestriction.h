#pragma once

#include "core/GVariant.h"

#include <QString>

class ITextRestrictionObserver;

// A key-press rule of an input control: asked before every key reaches it.
class ITextRestriction : public virtual IObject {
public:
    // Configures the restriction with one value of any kind.
    virtual void Create(const QVariant& Something) = 0;
    // text: the control's text before the key; KeyAscii: the character code of
    // the key (control keys included); position: the selection start.
    // True lets the key through.
    virtual bool Exec(const QString& text, int KeyAscii, int position) = 0;
    // Adds an observer told whenever the restriction refuses a key. The observer
    // outlives the restriction (the page that owns both releases the restriction first).
    virtual void notifyMe(ITextRestrictionObserver* observer) = 0;
};

// A key that brings no character (Backspace, Delete, Ctrl+X and the other control
// keys): deleting and cutting always work, also at a limit.
inline bool bringsNoCharacter(int keyAscii) { return keyAscii < 32 || keyAscii == 127; }
