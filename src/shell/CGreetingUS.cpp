#include "shell/CGreetingUS.h"

CGreetingUS::CGreetingUS()
    : CGreetingES("CGreetingUS", QStringLiteral("Dear Sir / Madam"), QStringLiteral("Dear Mr. {surname}"),
                  QStringLiteral("Dear Ms. {surname}"))
{
}
