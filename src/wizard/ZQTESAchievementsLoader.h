#pragma once

#include "wizard/CTextRangeLoader.h"

// Sample achievements of the sibling products: three phrases per category.
class ZQTESAchievementsLoader : public CTextRangeLoader {
public:
    ZQTESAchievementsLoader() : CTextRangeLoader("ZQTESAchievementsLoader", 60084, 60109, 60110, 3) {}
};
