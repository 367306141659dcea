#pragma once

#include "editions/CVersionWrapper.h"

// The United States edition with the companies database (edition id "USDB"): it
// answers everything as the US edition does.
class CVersionUSWithDB : public CVersionWrapper {
public:
    CVersionUSWithDB();
};
