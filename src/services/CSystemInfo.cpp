#include "services/CSystemInfo.h"

#include "core/ErrorGuard.h"
#include "platform/system/SystemFacts.h"
#include "services/CApplicationSingleton.h"
#include "services/GApp.h"
#include "services/GDevEnv.h"
#include "services/GWindowsVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include <cmath>

namespace {

const QString kEol = QStringLiteral("\r\n");

// The "###,###,###" picture: digits grouped by three with ",".
QString grouped(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Folders below the user's home are shown from "~", so no user name travels.
QString withoutHome(const QString& path)
{
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/") && (path == home || path.startsWith(home + QLatin1Char('/'))))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

QString kilobytes(qint64 bytes) { return grouped(bytes / 1024) + QLatin1Char('K'); }

QString applicationBlock()
{
    QString r = QStringLiteral("Application") + kEol;
    r += QStringLiteral("   Title...............Pondril") + kEol;
    QString folder = GApp::Path();
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    r += QStringLiteral("   Path................") + withoutHome(folder) + kEol;
    r += QStringLiteral("   Project Version.....%1.%2.%3")
             .arg(GApp::versionMajor())
             .arg(GApp::versionMinor())
             .arg(GApp::versionRevision())
        + kEol;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    r += QStringLiteral("  File size......")
        + QString::number(static_cast<double>(exe.size()) / 1024.0 / 1024.0, 'f', 2) + kEol;
    r += QStringLiteral("   OLE Server..........NO") + kEol;
    const CApplicationSingleton* singleton = GApp::applicationSingleton();
    const bool previous = singleton && singleton->IsAnotherInstanceRunning();
    r += QStringLiteral("   Previous Instance...") + (previous ? QStringLiteral("True") : QStringLiteral("False")) + kEol;
    if (!GDevEnv::inIDE()) {
        r += QStringLiteral("  EXE Name............") + GApp::exeBaseName() + kEol;
        r += QStringLiteral("  EXE Time Stamp......") + exe.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + kEol;
        r += QStringLiteral("  EXE Size............") + grouped(exe.size()) + QStringLiteral(" bytes") + kEol;
        r += kEol;
    }
    return r;
}

} // namespace

QString CSystemInfo::CPUType() const
{
    return guarded("CSystemInfo", "CPUType", QStringLiteral("Unknown"),
                   [] { return QSysInfo::currentCpuArchitecture(); });
}

qint32 CSystemInfo::NumberOfCPUs() const { return QThread::idealThreadCount(); }

QString CSystemInfo::WindowsVersion() const
{
    static const char* const names[] = {"Windows Vista", "Windows XP",        "Windows Server 2003",
                                        "Windows 2000",  "Windows NT",        "Windows 9X",
                                        "Windows Millenium", "Unknown Windows Version"};
    const qint32 code = GWindowsVersion::Version();
    return QString::fromLatin1(names[code >= 0 && code <= 7 ? code : 7]);
}

QString CSystemInfo::OperatingSystem() const
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ')
        + QSysInfo::kernelVersion() + QLatin1Char(')');
}

QString CSystemInfo::LocaleInfo() const
{
    return guarded("CSystemInfo", "LocaleInfo", QString(), [] {
        const QLocale locale = QLocale::system();
        QString r = QStringLiteral("Locale") + kEol;
        r += QStringLiteral("\tCountry/Region:\t") + QLocale::territoryToCode(locale.territory()) + kEol;
        r += QStringLiteral("\tDefault ANSI codepage:\t") + SystemFacts::localeCodeset() + kEol;
        r += QStringLiteral("\tCountry:\t") + QLocale::territoryToString(locale.territory()) + kEol;
        r += QStringLiteral("\tLanguage:\t") + QLocale::languageToString(locale.language()) + kEol;
        return r;
    });
}

QString CSystemInfo::MemoryInfo() const
{
    return guarded("CSystemInfo", "MemoryInfo", QString(), [] {
        const SystemFacts::Memory m = SystemFacts::memory();
        QString r = QStringLiteral("Memory Information") + kEol;
        r += QStringLiteral("   Total Physical......") + kilobytes(m.totalPhysical) + kEol;
        if (m.availablePhysical < 1024)
            r += QStringLiteral("   Available Physical..<none>") + kEol;
        else
            r += QStringLiteral("   Available Physical..") + kilobytes(m.availablePhysical) + kEol;
        r += QStringLiteral("   Virtual Memory......") + kilobytes(m.totalVirtual) + kEol;
        r += QStringLiteral("   Available Virtual...") + kilobytes(m.availableVirtual) + kEol;
        if (m.totalPhysical > 0)
            r += QStringLiteral("   Pct Physical Free...")
                + QString::number(100.0 * static_cast<double>(m.availablePhysical) / static_cast<double>(m.totalPhysical), 'f', 2)
                + QLatin1Char('%') + kEol;
        return r;
    });
}

QString CSystemInfo::ScreenInfo() const
{
    return guarded("CSystemInfo", "ScreenInfo", QString(), [] {
        QString r;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return r;
        for (const QScreen* screen : QGuiApplication::screens()) {
            r += QStringLiteral("Screen") + kEol;
            r += QStringLiteral("   Colors..............") + QString::number(std::pow(2.0, screen->depth()), 'f', 0) + kEol;
            r += QStringLiteral("   Screen size.........%1 X %2").arg(screen->size().width()).arg(screen->size().height()) + kEol;
        }
        return r;
    });
}

QString CSystemInfo::Report() const
{
    QString r = QStringLiteral("Report Date: ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + kEol + kEol;
    r += guarded("CSystemInfo", "Report", QString(), [] { return applicationBlock(); });
    r += kEol + QStringLiteral("Operating System") + kEol + OperatingSystem() + kEol + kEol;
    r += LocaleInfo() + kEol;
    r += MemoryInfo() + kEol;
    r += QStringLiteral("Processor") + kEol + QStringLiteral("CPU.................") + CPUType() + kEol
        + QStringLiteral("   Number of CPUs......") + QString::number(NumberOfCPUs()) + kEol + kEol;
    r += ScreenInfo() + kEol;
    return r;
}
