/*
 * Passes the link's localizer to the shared address opener, wrapped in activateAround.
 */
#include "editor/CUrlTextLink.h"

#include "services/GUrl.h"

void CUrlTextLink::activate()
{
    activateAround([&] { GUrl::RunUrl(Localizer(), nullptr); });
}
