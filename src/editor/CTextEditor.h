#pragma once

#include "controls/IAction.h"
#include "editor/TxTextSource.h"

class CTxTextFormat;

// The editing commands on the visible document: undo, redo, the clipboard,
// select all, copy format, font larger and smaller, find and replace.
class CTextEditor : public IAction {
public:
    enum Mode { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll, CopyFormat, Larger, Smaller, Find, Replace };

    // The format painter of the control's tab; none leaves copy format without effect.
    using PainterSource = std::function<CTxTextFormat*(TxTextControl*)>;
    explicit CTextEditor(TxTextSource source, PainterSource painter = {});

    // The mode, 0 to 11.
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    TxTextSource m_source;
    PainterSource m_painter;
    int m_mode = -1;
};
