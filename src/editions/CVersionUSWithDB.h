#pragma once

#include "editions/CVersionWrapper.h"

// The US edition with the companies database (edition id "USDB"): wraps the US edition.
class CVersionUSWithDB : public CVersionWrapper {
public:
    CVersionUSWithDB();
};
