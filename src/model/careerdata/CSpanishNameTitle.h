#pragma once

#include "model/careerdata/CNameTitleTable.h"

// Spanish forms of address: D, Dr, Don, Sr; Doña, D.ª (and the older Dª), Dña, Sra, Srta.
class CSpanishNameTitle : public CNameTitleTable {
public:
    CSpanishNameTitle();
    EGender getGender(const QString& aTitle) override;
};
