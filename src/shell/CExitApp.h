#pragma once

#include "controls/IAction.h"

// Closes the main window, which runs its closing sequence.
class CExitApp : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override;
};
