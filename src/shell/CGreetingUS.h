#pragma once

#include "shell/CGreetingES.h"

// The English salutation maker: the same rules as the Spanish one with the
// English built-in templates.
class CGreetingUS : public CGreetingES {
public:
    CGreetingUS();
};
