#pragma once

#include "wizard/CUSProfilesLoader.h"
#include "wizard/CESSamplesLoader.h"

// Sample profiles of the Spanish-family editions.
class CESProfilesLoader : public CESSamplesLoader {
public:
    CESProfilesLoader() : CESSamplesLoader("CESProfilesLoader", std::make_shared<CUSProfilesLoader>()) {}
};
