#pragma once

#include "wizard/CTextRangeLoader.h"

// Skill headings of the default edition; no personal list.
class CUSSkillsLoader : public CTextRangeLoader {
public:
    CUSSkillsLoader() : CTextRangeLoader("CUSSkillsLoader", 60000, 60025, 0, -1) {}
};
