#include "editions/CVersionUSNoDB.h"

#include "shell/CBaseVersion.h"

CVersionUSNoDB::CVersionUSNoDB() : CVersionWrapper(std::make_shared<CBaseVersion>()) {}
