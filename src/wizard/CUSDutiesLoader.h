#pragma once

#include "wizard/CTextRangeLoader.h"

// Sample duties of the default edition, every phrase offered.
class CUSDutiesLoader : public CTextRangeLoader {
public:
    CUSDutiesLoader() : CTextRangeLoader("CUSDutiesLoader", 60057, 60082, 60083, -1) {}
};
