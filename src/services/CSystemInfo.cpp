/*
 * Gathers facts about the machine from Qt, SystemFacts and GApp and lays them out as text with CR
 * LF line ends. Labels come from the string table by number, and line sets each label and its
 * value on one row. Report joins the blocks in a fixed order: program, system, locale, memory,
 * processor, screens. Nothing is cached, so two reports can differ.
 */
#include "services/CSystemInfo.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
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

#include <algorithm>
#include <cmath>

namespace {

const QString kEol = QStringLiteral("\r\n");

// The "###,###,###" picture: digits grouped by three with ",".
QString grouped(qint64 value)
{
    // Commas go in from the right, so the positions still to come are not shifted: 1234567 becomes
    // "1234,567" at position 4, then "1,234,567" at position 1. The sign is put back last, so it
    // never counts as a digit.
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Folders below the user's home are shown from "~", so no user name travels.
QString withoutHome(const QString& path)
{
    const QString home = QDir::homePath();
    // The "/" after the home folder keeps a neighbour such as "/home/user2" from matching
    // "/home/user". A home of "/" is left alone, as it says nothing about the user.
    if (!home.isEmpty() && home != QLatin1String("/") && (path == home || path.startsWith(home + QLatin1Char('/'))))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

// Whole kilobytes, the rest dropped: 1536 bytes show as "1K".
QString kilobytes(qint64 bytes) { return grouped(bytes / 1024) + QLatin1Char('K'); }

QString text(int id) { return GString::rcString(id); }

// "   Name................value": the name from the string table, dots up to one column.
QString line(int nameId, const QString& value)
{
    constexpr int kColumn = 28;
    QString name = QStringLiteral("   ") + text(nameId);
    // Dots fill up to column 28, the three leading spaces included: a 10-letter name takes 13
    // places and gets 15 dots. A name too long for the column still gets two, so the value never
    // touches it.
    name += QString(std::max<qsizetype>(2, kColumn - name.size()), QLatin1Char('.'));
    return name + value + kEol;
}

QString yesNo(bool value) { return text(value ? 48939 : 48940); }

QString applicationBlock()
{
    QString r = text(48911) + kEol;
    r += line(48912, GString::rcString(8700));
    QString folder = GApp::Path();
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    r += line(48913, withoutHome(folder));
    r += line(48914, QStringLiteral("%1.%2.%3").arg(GApp::versionMajor()).arg(GApp::versionMinor()).arg(GApp::versionRevision()));
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // The size in megabytes with two decimals in the locale's style: 3500000 bytes give 3.34. The
    // same size follows in bytes further down, outside the development environment.
    r += line(48915, QLocale().toString(static_cast<double>(exe.size()) / 1024.0 / 1024.0, 'f', 2));
    // The singleton is null until GApp::hasPrevInstance has made it; the report then says no.
    const CApplicationSingleton* singleton = GApp::applicationSingleton();
    const bool previous = singleton && singleton->IsAnotherInstanceRunning();
    r += line(48916, yesNo(previous));
    if (!GDevEnv::inIDE()) {
        r += line(48917, GApp::exeBaseName());
        r += line(48918, exe.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        r += line(48919, grouped(exe.size()) + QLatin1Char(' ') + text(48920));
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

// Qt counts logical processors here, so a core that runs two threads counts twice.
qint32 CSystemInfo::NumberOfCPUs() const { return QThread::idealThreadCount(); }

QString CSystemInfo::WindowsVersion() const
{
    static const char* const names[] = {"Windows Vista", "Windows XP",        "Windows Server 2003",
                                        "Windows 2000",  "Windows NT",        "Windows 9X",
                                        "Windows Millenium", "Unknown Windows Version"};
    // The code is the index into the table: 3 gives "Windows 2000". Anything outside 0 to 7 takes
    // the last entry, so an unexpected code cannot read past the array.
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
        QString r = text(48922) + kEol;
        r += line(48923, QLocale::territoryToCode(locale.territory()));
        r += line(48924, SystemFacts::localeCodeset());
        // The names in the system's own language ("España", "español"), as the person knows them.
        r += line(48925, locale.nativeTerritoryName());
        r += line(48926, locale.nativeLanguageName());
        return r;
    });
}

QString CSystemInfo::MemoryInfo() const
{
    return guarded("CSystemInfo", "MemoryInfo", QString(), [] {
        const SystemFacts::Memory m = SystemFacts::memory();
        QString r = text(48927) + kEol;
        r += line(48928, kilobytes(m.totalPhysical));
        // Less than 1024 bytes would come out as "0K", so a text from the string table stands in
        // its place.
        r += line(48929, m.availablePhysical < 1024 ? text(48941) : kilobytes(m.availablePhysical));
        r += line(48930, kilobytes(m.totalVirtual));
        r += line(48931, kilobytes(m.availableVirtual));
        // The share of physical memory still available, in percent: 2 GB of 8 GB gives 25.00. The
        // row is left out when the total is 0, which also avoids a division by zero.
        if (m.totalPhysical > 0)
            r += line(48932, QLocale().toString(100.0 * static_cast<double>(m.availablePhysical)
                                                    / static_cast<double>(m.totalPhysical), 'f', 2));
        return r;
    });
}

QString CSystemInfo::ScreenInfo() const
{
    return guarded("CSystemInfo", "ScreenInfo", QString(), [] {
        QString r;
        // Screens exist only under a QGuiApplication; in a run without one the block stays empty.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return r;
        for (const QScreen* screen : QGuiApplication::screens()) {
            r += text(48936) + kEol;
            // The number of colours is 2 to the power of the depth, 16777216 for 24 bits. Worked
            // out as a double, it does not overflow at 32 bits.
            r += line(48937, QString::number(std::pow(2.0, screen->depth()), 'f', 0));
            r += line(48938, QStringLiteral("%1 × %2").arg(screen->size().width()).arg(screen->size().height()));
        }
        return r;
    });
}

QString CSystemInfo::Report() const
{
    QString r = text(48910) + QLatin1Char(' ')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + kEol + kEol;
    // applicationBlock has no guard of its own, unlike the locale, memory and screen blocks, so it
    // gets one here; if it fails, the rest of the report still follows.
    r += guarded("CSystemInfo", "Report", QString(), [] { return applicationBlock(); });
    r += kEol + text(48921) + kEol + OperatingSystem() + kEol + kEol;
    r += LocaleInfo() + kEol;
    r += MemoryInfo() + kEol;
    r += text(48933) + kEol + line(48934, CPUType()) + line(48935, QString::number(NumberOfCPUs())) + kEol;
    r += ScreenInfo() + kEol;
    return r;
}
