#pragma once

#include "editions/CVersionWrapper.h"

// The Brazil edition (edition id "BR"): answers as the default edition until its own answers are built.
class CVersionBR : public CVersionWrapper {
public:
    CVersionBR();
};
