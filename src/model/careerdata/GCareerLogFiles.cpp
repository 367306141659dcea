#include "model/careerdata/GCareerLogFiles.h"

#include "core/GSafeFile.h"
#include "core/GString.h"
#include "model/careerdata/GModelHost.h"
#include "platform/isis/IsisCodes.h"
#include "platform/isis/IsisMasterFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

QString mst(const QString& base) { return base + QStringLiteral(".mst"); }
QString xrf(const QString& base) { return base + QStringLiteral(".xrf"); }
// The new backup pair while it is being made.
QString pendingName(const QString& name) { return name + QStringLiteral("backup-new"); }

bool readsWhole(const QString& base)
{
    return IsisMasterFile(base, IsisMasterFile::Access::ReadOnly).check() == IsisCode::Ok;
}

// A backup to restore: whole and holding the log's record. Only looked at: a
// backup kept as it is stays byte for byte what it was.
bool usable(const QString& base)
{
    const IsisMasterFile file(base, IsisMasterFile::Access::ReadOnly);
    return file.check() == IsisCode::Ok && file.nextMfn() > 1;
}

bool anyHalf(const QString& base) { return QFileInfo::exists(mst(base)) || QFileInfo::exists(xrf(base)); }

// A path on a line of its own in a message, never broken inside a name.
QString shown(const QString& path) { return GString::unbrokenPath(path); }

// The halves there are of a pair, each with the name it takes aside.
std::vector<std::pair<QString, QString>> halvesAside(const QString& base, const QString& aside)
{
    std::vector<std::pair<QString, QString>> halves;
    for (const auto& [from, to] : {std::pair{mst(base), mst(aside)}, std::pair{xrf(base), xrf(aside)}})
        if (QFileInfo::exists(from))
            halves.emplace_back(from, to);
    return halves;
}

// Moves the halves there are of a pair aside, adding the paths they took to
// moved; False when one could not be moved.
bool moveAside(const QString& base, const QString& aside, QStringList& moved)
{
    for (const auto& [from, to] : halvesAside(base, aside)) {
        if (!GSafeFile::replace(from, to))
            return false;
        moved << to;
    }
    return true;
}

// "Se ha guardado aparte en" with the files, one a line.
QString keptAsideText(const QStringList& paths)
{
    QStringList lines;
    for (const QString& path : paths)
        lines << shown(path);
    return GString::rcString(paths.size() == 1 ? 48442 : 48443).arg(lines.join(QLatin1Char('\n')));
}

QString when(const QString& base)
{
    return QFileInfo(mst(base)).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

namespace GCareerLogFiles {

QString backupName(const QString& name) { return name + QStringLiteral("backup"); }

QString asideName(const QString& name)
{
    const QString stamped =
        name + QStringLiteral("-dañada-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Never the name of a file kept aside before (two in one second).
    QString aside = stamped;
    for (int n = 2; anyHalf(aside); ++n)
        aside = stamped + QLatin1Char('-') + QString::number(n);
    return aside;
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
    const QString reason = GSafeFile::lastReason();
    if (!QFileInfo::exists(mst(pending)) || QFileInfo::exists(xrf(pending))) {
        QFile::remove(mst(pending));
        QFile::remove(xrf(pending));
    }
    // The disk or the folder refused it: the person learns why, and that the log is untouched.
    if (!reason.isEmpty())
        GModelHost::tellUser(GString::rcString(8700),
                             GString::rcString(usable(target) ? 48422 : 48444).arg(reason, GSafeFile::adviceFor(reason)));
    return false;
}

Repair repairDamaged(const QString& name, bool beforeWriting)
{
    finishPendingBackup(name);
    const QString aside = asideName(name);
    const QString shownAside = shown(mst(aside));
    const QString caption = GString::rcString(8700);
    const QString saved = backupName(name);
    if (usable(saved)) {
        // Copies, not renames: whenever the run stops, the log's name holds the
        // damaged log or the restored one.
        if (!GSafeFile::copy(mst(name), mst(aside))
            || (QFileInfo::exists(xrf(name)) && !GSafeFile::copy(xrf(name), xrf(aside)))
            || !GSafeFile::copy(xrf(saved), xrf(name)) || !GSafeFile::copy(mst(saved), mst(name)))
            return Repair::KeptAsItIs;
        GModelHost::tellUser(caption, GString::rcString(48415).arg(when(saved), shownAside));
        return Repair::Done;
    }
    // A backup that cannot be used either is kept aside too, so that the new
    // log's first backup does not take its place. Every file is named.
    const QString backupAside = asideName(saved);
    QStringList shownLog, shownBackup;
    for (const auto& half : halvesAside(name, aside))
        shownLog << shown(half.second);
    for (const auto& half : halvesAside(saved, backupAside))
        shownBackup << shown(half.second);
    const QString question = beforeWriting
        ? GString::rcString(48450).arg((shownLog + shownBackup).join(QLatin1Char('\n')))
        : shownBackup.isEmpty()
        ? GString::rcString(48416).arg(shownLog.join(QLatin1Char('\n')))
        : GString::rcString(48445).arg(shownLog.join(QLatin1Char('\n')), shownBackup.join(QLatin1Char('\n')));
    if (!GModelHost::askUser(caption, question, EDefaultAnswer::No))
        return Repair::KeptAsItIs;
    if (!GSafeFile::replace(mst(name), mst(aside)))
        return Repair::KeptAsItIs;
    if (QFileInfo::exists(xrf(name)))
        GSafeFile::replace(xrf(name), xrf(aside));
    QStringList moved;
    moveAside(saved, backupAside, moved);
    return Repair::Done;
}

bool restoreMissing(const QString& name)
{
    finishPendingBackup(name);
    const QString saved = backupName(name);
    // A log begun and never written holds nothing its backup would not hold better.
    const bool empty = QFileInfo::exists(mst(name));
    if (empty && (IsisMasterFile(name, IsisMasterFile::Access::ReadOnly).nextMfn() != 1 || !usable(saved)))
        return true;
    if (!anyHalf(name) && !anyHalf(saved))
        return true; // the first start: a new log, nothing to say
    // What is left of the log (a cross-reference file alone, a log never written) goes aside.
    QStringList keptAside;
    if (!moveAside(name, asideName(name), keptAside))
        return false;
    QString text;
    if (usable(saved)) {
        // The cross-reference file first: a log's name never holds a master file
        // without its own cross-reference file.
        if (!GSafeFile::copy(xrf(saved), xrf(name)))
            return false;
        if (!GSafeFile::copy(mst(saved), mst(name))) {
            const QString reason = GSafeFile::lastReason();
            QFile::remove(xrf(name));
            GSafeFile::setLastReason(reason);
            return false;
        }
        text = GString::rcString(empty ? 48446 : 48440).arg(when(saved));
    } else {
        if (!moveAside(saved, asideName(saved), keptAside))
            return false;
        text = GString::rcString(48441);
    }
    if (!keptAside.isEmpty())
        text += QLatin1Char('\n') + keptAsideText(keptAside);
    GModelHost::tellUser(GString::rcString(8700), text);
    return true;
}

namespace {

QString pageMark(const QString& name) { return name + QStringLiteral(".~bm-page"); }

QString digest(const QString& record)
{
    return QString::fromLatin1(QCryptographicHash::hash(record.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

void beginPage(const QString& name, const QString& title, const QString& record)
{
    const QJsonObject mark{{QStringLiteral("page"), title}, {QStringLiteral("record"), digest(record)}};
    // Without the mark the page is written all the same; its reason is not the write's.
    const QString reason = GSafeFile::lastReason();
    GSafeFile::write(pageMark(name), QJsonDocument(mark).toJson(QJsonDocument::Compact));
    GSafeFile::setLastReason(reason);
}

void endPage(const QString& name)
{
    if (QFile::remove(pageMark(name)))
        GSafeFile::syncFolder(QFileInfo(name).absolutePath());
}

std::optional<QString> unfinishedPage(const QString& name, const QString& record)
{
    QFile file(pageMark(name));
    if (QFileInfo(file.fileName()).isSymLink() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject mark = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    endPage(name);
    if (mark.value(QStringLiteral("record")).toString() == digest(record))
        return std::nullopt;
    return mark.value(QStringLiteral("page")).toString();
}

} // namespace GCareerLogFiles
