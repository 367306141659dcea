#pragma once

#include "shell/CGreetingES.h"

// The Brazilian salutation maker: the same rules as the Spanish one with the
// Portuguese built-in templates of the string table.
class CGreetingBR : public CGreetingES {
public:
    CGreetingBR();
};
