#pragma once

#include "wizard/CUSAchievementsLoader.h"
#include "wizard/CESSamplesLoader.h"

// Sample achievements of the Spanish-family editions.
class CESAchievementsLoader : public CESSamplesLoader {
public:
    CESAchievementsLoader() : CESSamplesLoader("CESAchievementsLoader", std::make_shared<CUSAchievementsLoader>()) {}
};
