/*
 * Turns the running kernel's type and version into one of the fixed Windows codes, and answers a
 * yes-or-no question from that code. The mapping itself takes plain numbers and reads nothing from
 * the system, so it works for any version record.
 */
#include "services/GWindowsVersion.h"

#include "core/ErrorGuard.h"

#include <QString>
#include <QSysInfo>
#include <QVersionNumber>

namespace GWindowsVersion {

qint32 codeFor(int platform, int major, int minor)
{
    if (platform == 2) {
        if (major <= 4)
            return WindowsNT;
        if (major == 5)
            return minor == 0 ? Windows2000 : minor == 1 ? WindowsXP : minor == 2 ? Windows2003 : UnknownWindows;
        return major == 6 ? Windows6 : UnknownWindows;
    }
    if (platform == 1 && major == 4)
        return minor <= 10 ? Windows9x : minor == 90 ? WindowsMe : UnknownWindows;
    return UnknownWindows;
}

qint32 Version()
{
    return guarded("GWindowsVersion", "Version", qint32(UnknownWindows), [] {
        if (QSysInfo::kernelType() != QLatin1String("winnt"))
            return qint32(UnknownWindows);
        const QVersionNumber v = QVersionNumber::fromString(QSysInfo::kernelVersion());
        return codeFor(2, v.majorVersion(), v.minorVersion());
    });
}

bool isXPorBetter()
{
    const qint32 code = Version();
    return code == Windows6 || code == WindowsXP;
}

} // namespace GWindowsVersion
