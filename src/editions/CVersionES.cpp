#include "editions/CVersionES.h"

#include "shell/CBaseVersion.h"

CVersionES::CVersionES() : m_inner(std::make_shared<CBaseVersion>()) {}
