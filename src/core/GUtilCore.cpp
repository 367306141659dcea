/*
 * Makes new identifiers as text; a failure is reported and gives an empty string.
 */
#include "core/GUtilCore.h"

#include "core/ErrorGuard.h"

#include <QUuid>

namespace GUtil {

QString GetGUID()
{
    return guarded("GUtil", "GetGUID", QString(),
                   [] { return QUuid::createUuid().toString(QUuid::Id128).toUpper(); });
}

} // namespace GUtil
