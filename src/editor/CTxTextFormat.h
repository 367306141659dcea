#pragma once

#include "core/GVariant.h"
#include "wordproc/GTxText.h"

class TxTextControl;

// The format painter of one editor tab: takes the character format of a
// selection and applies it to the next one.
class CTxTextFormat : public virtual IObject {
public:
    void copy(TxTextControl* control);
    // Applies the taken format when one is waiting; nothing waits afterwards.
    void paste(TxTextControl* control);
    bool isPending() const { return m_pending; }
    // Drops the waiting format, puts the pointer back and plays the cancel sound.
    void Cancel(TxTextControl* control);

private:
    bool m_pending = false;
    TxCharFormat m_format;
};
