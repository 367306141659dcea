#include "shell/CGreetingBR.h"

#include "core/GString.h"

CGreetingBR::CGreetingBR()
    : CGreetingES("CGreetingBR", GString::rcString(47000), GString::rcString(47001), GString::rcString(47002))
{
}
