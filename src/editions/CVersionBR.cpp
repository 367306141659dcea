#include "editions/CVersionBR.h"

#include "shell/CBaseVersion.h"

CVersionBR::CVersionBR() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}
