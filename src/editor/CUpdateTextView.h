#pragma once

#include "editor/CItemRule.h"

class IEditorPanel;

// Checks the view item whose mode the active document shows, while the editor is on screen.
class CUpdateTextView : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    int m_mode = 0;
    IEditorPanel* m_panel = nullptr;
};
