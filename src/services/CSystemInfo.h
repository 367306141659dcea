#pragma once

#include <QString>

// What the program knows about the machine it runs on, asked afresh at every
// call, and the plain-text system report that a support mail carries. The report
// holds the program, its version, the system, the locale, memory, processor and
// screens: nothing personal (no computer name, no folders below the user's home,
// no list of other programs).
class CSystemInfo {
public:
    QString CPUType() const;
    qint32 NumberOfCPUs() const;
    // The name of the Windows version code ("Unknown Windows Version" elsewhere).
    QString WindowsVersion() const;
    // The system's own name and kernel, for the report.
    QString OperatingSystem() const;
    QString LocaleInfo() const;
    QString MemoryInfo() const;
    QString ScreenInfo() const;
    // The whole report; a block that fails is left out.
    QString Report() const;
};
