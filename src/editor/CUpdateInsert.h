#pragma once

#include "editor/CItemRule.h"

class IEditorPanel;

// Enables the page-break item only outside tables, in the editor's active document.
class CUpdateInsert : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    int m_kind = 0;
    IEditorPanel* m_panel = nullptr;
};
