#pragma once

#include "model/careerdata/CNameTitleTable.h"

// Brazilian forms of address, abbreviated or written out: Sr, Dr, Prof, Eng;
// Sra, Srta, Dra, Profa, Enga and D (Dona).
class CBrazilianNameTitle : public CNameTitleTable {
public:
    CBrazilianNameTitle();
    EGender getGender(const QString& aTitle) override;
};
