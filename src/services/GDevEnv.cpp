#include "services/GDevEnv.h"

#include <QtGlobal>

namespace GDevEnv {

bool inIDE() { return qEnvironmentVariableIntValue("BRANDELMOSQUIN_DEVELOPER") == 1; }

} // namespace GDevEnv
