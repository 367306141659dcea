#pragma once

class EditorTab;
class TxTextControl;

// What the editor's commands and rules ask of the editor panel: whether it is
// on screen and which tab, and so which word-processor control, is in front.
class IEditorPanel {
public:
    virtual ~IEditorPanel() = default;
    virtual bool isShown() = 0;
    // The tab in front; none when no tab is selected.
    virtual EditorTab* Editor() = 0;
    // The word-processor control of the tab in front, or none.
    virtual TxTextControl* ActiveTxText() = 0;
    // The control of the résumé's tab (0) or of the cover letter's (1), or none.
    virtual TxTextControl* TxTextOf(int docType)
    {
        (void)docType;
        return nullptr;
    }
};
