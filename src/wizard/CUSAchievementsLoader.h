#pragma once

#include "wizard/CTextRangeLoader.h"

// Sample achievements of the default edition, every phrase offered.
class CUSAchievementsLoader : public CTextRangeLoader {
public:
    CUSAchievementsLoader() : CTextRangeLoader("CUSAchievementsLoader", 60084, 60109, 60110, -1) {}
};
