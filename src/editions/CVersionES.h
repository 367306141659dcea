#pragma once

#include "editions/CVersionSpanishBase.h"

// The Spanish edition (edition ids "ES" and "ES-ST"), the one this build runs:
// it wraps the default edition and answers what differs.
class CVersionES : public CVersionSpanishBase {
public:
    CVersionES() : CVersionSpanishBase("CVersionES", false) {}
};
