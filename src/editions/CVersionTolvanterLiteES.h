#pragma once

#include "editions/CVersionWrapper.h"

// The sibling product's small edition (edition id "TolvanterESLite"): answers as the default edition until its own answers are built.
class CVersionTolvanterLiteES : public CVersionWrapper {
public:
    CVersionTolvanterLiteES();
};
