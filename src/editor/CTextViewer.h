#pragma once

#include "controls/IAction.h"
#include "editor/TxTextSource.h"

// Puts the visible document in normal view (0) or page view (2).
class CTextViewer : public IAction {
public:
    explicit CTextViewer(TxTextSource source) : m_source(std::move(source)) {}
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    TxTextSource m_source;
    int m_viewMode = 0;
};
