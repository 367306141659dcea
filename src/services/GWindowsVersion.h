#pragma once

#include <QtGlobal>

// The Windows version code the design keys some looks on. Any other system is
// "unknown" (7).
namespace GWindowsVersion {

enum EWindowsVersion : qint32 {
    Windows6 = 0,      // major version 6 (Vista and later of that line)
    WindowsXP = 1,     // 5.1
    Windows2003 = 2,   // 5.2
    Windows2000 = 3,   // 5.0
    WindowsNT = 4,     // NT 4 or older
    Windows9x = 5,     // 95, 98
    WindowsMe = 6,     // 4.90
    UnknownWindows = 7
};

qint32 Version();
// True for codes 0 and 1.
bool isXPorBetter();

// The code for a version record: platform 2 for the NT line, 1 for the 95 line.
qint32 codeFor(int platform, int major, int minor);

} // namespace GWindowsVersion
