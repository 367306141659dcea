#pragma once

#include "editions/CVersionWrapper.h"

// The US edition (edition id "US"): answers as the default edition until its own answers are built.
class CVersionUSNoDB : public CVersionWrapper {
public:
    CVersionUSNoDB();
};
