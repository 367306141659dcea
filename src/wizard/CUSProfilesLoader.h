#pragma once

#include "wizard/CTextRangeLoader.h"

// Sample profiles of the default edition, every phrase offered.
class CUSProfilesLoader : public CTextRangeLoader {
public:
    CUSProfilesLoader() : CTextRangeLoader("CUSProfilesLoader", 60030, 60055, 60056, -1) {}
};
