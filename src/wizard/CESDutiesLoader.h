#pragma once

#include "wizard/CUSDutiesLoader.h"
#include "wizard/CESSamplesLoader.h"

// Sample duties of the Spanish-family editions.
class CESDutiesLoader : public CESSamplesLoader {
public:
    CESDutiesLoader() : CESSamplesLoader("CESDutiesLoader", std::make_shared<CUSDutiesLoader>()) {}
};
