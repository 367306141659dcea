#pragma once

#include "wizard/CTextRangeLoader.h"

// Sample profiles of the sibling products: three phrases per category.
class ZQTESProfileLoader : public CTextRangeLoader {
public:
    ZQTESProfileLoader() : CTextRangeLoader("ZQTESProfileLoader", 60030, 60055, 60056, 3) {}
};
