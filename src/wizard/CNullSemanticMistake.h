#pragma once

#include "wizard/ISemanticMistake.h"

// The check every text passes.
class CNullSemanticMistake : public ISemanticMistake {
public:
    bool IsOk(const QString&) override { return true; }
    void Report() override {}
};
