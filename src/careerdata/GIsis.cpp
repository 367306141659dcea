/*
 * Names the characters that career-log text may not contain, and tests for or removes them.
 */
#include "careerdata/GIsis.h"

#include "core/ErrorGuard.h"

namespace {
const QChar kUpdateChar(0x00A7); // "§"
const QChar kSubfieldChar(u'^');
} // namespace

namespace GIsis {

QString updateChar()
{
    return QString(kUpdateChar);
}

int MaxUpdateChars()
{
    return 7000;
}

// The test and the removal both loop over this list, so a character added here takes effect in
// both.
QStringList ForbiddenChars()
{
    return {QString(kSubfieldChar), QString(kUpdateChar)};
}

// Characters are deleted with nothing put in their place: "a^b" becomes "ab".
QString removeForbiddenChars(const QString& text)
{
    return guarded("GIsis", "removeForbiddenChars", QString(), [&] {
        QString out = text;
        for (const QString& c : ForbiddenChars())
            out.remove(c);
        return out;
    });
}

bool hasForbiddenChars(const QString& text)
{
    return guarded("GIsis", "hasForbiddenChars", false, [&] {
        for (const QString& c : ForbiddenChars())
            if (text.contains(c))
                return true;
        return false;
    });
}

void isisRemoveSplash()
{
}

} // namespace GIsis
