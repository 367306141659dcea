#pragma once

#include "wizard/CLeafMistake.h"

// Fails a career-log field all of whose subfields are empty.
class CEmptyIsisField : public CLeafMistake {
protected:
    const char* className() const override { return "CEmptyIsisField"; }
    bool passes(const QString& text) override;
};
