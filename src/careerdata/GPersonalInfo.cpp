/*
 * Tidies text in which joined parts have left doubled punctuation.
 */
#include "careerdata/GPersonalInfo.h"

#include "core/ErrorGuard.h"
#include "core/QXUTIL.h"

namespace GPersonalInfo {

QString removeDoublePunctuation(const QString& text)
{
    return guarded("GPersonalInfo", "removeDoublePunctuation", QString(), [&] {
        QString out = QXUTIL::ReplaceString(text, QStringLiteral(".."), QStringLiteral("."));
        out = QXUTIL::ReplaceString(out, QStringLiteral(",,"), QStringLiteral(","));
        out = QXUTIL::ReplaceString(out, QStringLiteral(";;"), QStringLiteral(";"));
        // Runs last because an earlier step can create this pattern: "Inc.. ." first becomes "Inc.
        // ." and here "Inc.".
        return QXUTIL::ReplaceString(out, QStringLiteral(". ."), QStringLiteral("."));
    });
}

} // namespace GPersonalInfo
