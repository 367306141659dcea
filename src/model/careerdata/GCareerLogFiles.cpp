#include "model/careerdata/GCareerLogFiles.h"

#include "core/GSafeFile.h"
#include "core/GString.h"
#include "model/careerdata/GModelHost.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString mst(const QString& base) { return base + QStringLiteral(".mst"); }
QString xrf(const QString& base) { return base + QStringLiteral(".xrf"); }
// The new backup pair while it is being made.
QString pendingName(const QString& name) { return name + QStringLiteral("backup-new"); }

bool readsWhole(const QString& base)
{
    return IsisMasterFile(base).check() == IsisCode::Ok;
}

// A backup to restore: whole and holding the log's record.
bool usable(const QString& base)
{
    const IsisMasterFile file(base);
    return file.check() == IsisCode::Ok && file.nextMfn() > 1;
}

} // namespace

namespace GCareerLogFiles {

QString backupName(const QString& name) { return name + QStringLiteral("backup"); }

QString asideName(const QString& name)
{
    return name + QStringLiteral("-dañada-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

void finishPendingBackup(const QString& name)
{
    const QString pending = pendingName(name), target = backupName(name);
    const bool pendingMst = QFileInfo::exists(mst(pending)), pendingXrf = QFileInfo::exists(xrf(pending));
    if (pendingMst && !pendingXrf) {
        // The new cross-reference file already took its place: the new master file follows.
        GSafeFile::replace(mst(pending), mst(target));
        return;
    }
    QFile::remove(mst(pending));
    QFile::remove(xrf(pending));
}

bool backup(const QString& name)
{
    finishPendingBackup(name);
    if (!QFileInfo::exists(mst(name)) || !readsWhole(name))
        return false;
    const QString pending = pendingName(name), target = backupName(name);
    // The cross-reference file first, written and renamed: a new master file alone
    // can then only mean that its cross-reference file took its place already.
    const bool made = GSafeFile::copy(xrf(name), xrf(pending)) && GSafeFile::copy(mst(name), mst(pending))
        && readsWhole(pending);
    if (made && GSafeFile::replace(xrf(pending), xrf(target)) && GSafeFile::replace(mst(pending), mst(target)))
        return true;
    if (!QFileInfo::exists(mst(pending)) || QFileInfo::exists(xrf(pending))) {
        QFile::remove(mst(pending));
        QFile::remove(xrf(pending));
    }
    return false;
}

bool repairDamaged(const QString& name)
{
    finishPendingBackup(name);
    const QString aside = asideName(name);
    const QString shownAside = QDir::toNativeSeparators(mst(aside));
    const QString caption = GString::rcString(8700);
    const QString saved = backupName(name);
    if (usable(saved)) {
        // Copies, not renames: whenever the run stops, the log's name holds the
        // damaged log or the restored one, never nothing (which would start a new log).
        if (!GSafeFile::copy(mst(name), mst(aside))
            || (QFileInfo::exists(xrf(name)) && !GSafeFile::copy(xrf(name), xrf(aside)))
            || !GSafeFile::copy(xrf(saved), xrf(name)) || !GSafeFile::copy(mst(saved), mst(name)))
            return false;
        const QString when = QFileInfo(mst(saved)).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        GModelHost::tellUser(caption, GString::rcString(48415).arg(when, shownAside));
        return true;
    }
    if (!GModelHost::askUser(caption, GString::rcString(48416).arg(shownAside)))
        return false;
    if (!GSafeFile::replace(mst(name), mst(aside)))
        return false;
    if (QFileInfo::exists(xrf(name)))
        GSafeFile::replace(xrf(name), xrf(aside));
    return true;
}

} // namespace GCareerLogFiles
