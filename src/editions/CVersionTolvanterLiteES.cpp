#include "editions/CVersionTolvanterLiteES.h"

#include "shell/CBaseVersion.h"

CVersionTolvanterLiteES::CVersionTolvanterLiteES() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}
