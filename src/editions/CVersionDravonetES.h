#pragma once

#include "editions/CVersionSpanishBase.h"

// A distributor's edition that answers as the Spanish edition in its own code,
// over the default edition; its sample loaders report their own failures.
class CVersionDravonetES : public CVersionSpanishBase {
public:
    CVersionDravonetES() : CVersionSpanishBase("CVersionDravonetES", true) {}
};
