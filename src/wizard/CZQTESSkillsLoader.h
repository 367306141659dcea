#pragma once

#include "wizard/CTextRangeLoader.h"

// Skill headings of the sibling products, three per category; no personal list.
class CZQTESSkillsLoader : public CTextRangeLoader {
public:
    CZQTESSkillsLoader() : CTextRangeLoader("CZQTESSkillsLoader", 60000, 60025, 0, 3) {}
};
