#pragma once

#include "model/careerdata/CNameTitleTable.h"

// English forms of address: Mr; Ms and Mrs.
class CEnglishNameTitle : public CNameTitleTable {
public:
    CEnglishNameTitle();
    EGender getGender(const QString& aTitle) override;
};
