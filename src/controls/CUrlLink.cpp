#include "controls/CUrlLink.h"

#include "services/GUrl.h"

void CUrlLink::Exec() { GUrl::RunUrl(m_url); }
