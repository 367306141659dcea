#pragma once

#include "editions/CVersionTolvanterES.h"

// The sibling product's full edition: the classic main window and every page of
// the personal-information wizard. No edition id selects it.
class CVersionTolvanterProES : public CVersionTolvanterES {
public:
    CVersionTolvanterProES();

    QVariantList getPagesForPersonalInfo(bool& fSkipInitialHelp) override;
};
