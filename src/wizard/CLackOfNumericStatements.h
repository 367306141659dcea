#pragma once

#include "wizard/CLeafMistake.h"

// Fails a text none of whose words reads as a number.
class CLackOfNumericStatements : public CLeafMistake {
protected:
    const char* className() const override { return "CLackOfNumericStatements"; }
    bool passes(const QString& text) override;
};
