/*
 * Hands the address stored by Create to GUrl::RunUrl when executed.
 */
#include "shell/CUrlRunner.h"

#include "core/ErrorGuard.h"
#include "services/GUrl.h"

void CUrlRunner::exe()
{
    guarded("CUrlRunner", "IAction_exe", [&] { GUrl::RunUrl(m_url); });
}
