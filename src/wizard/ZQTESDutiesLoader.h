#pragma once

#include "wizard/CTextRangeLoader.h"

// Sample duties of the sibling products: three phrases per category.
class ZQTESDutiesLoader : public CTextRangeLoader {
public:
    ZQTESDutiesLoader() : CTextRangeLoader("ZQTESDutiesLoader", 60057, 60082, 60083, 3) {}
};
