#pragma once

#include "controls/IAction.h"
#include "editor/TxTextSource.h"

// Opens the spelling dialog on the visible document (or on a fixed control).
class CSpellCheckerAction : public IAction {
public:
    explicit CSpellCheckerAction(TxTextSource source) : m_source(std::move(source)) {}
    void Create(const QVariant&) override {}
    void exe() override;

private:
    TxTextSource m_source;
};
