#include "core/GSafeFile.h"

#include "core/GCRC32.h"
#include "core/GString.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<quint64> g_replacements{0};

GSafeFile::Syncer& syncer()
{
    static GSafeFile::Syncer s;
    return s;
}

std::function<bool(const QString&)>& failure()
{
    static std::function<bool(const QString&)> f;
    return f;
}

QString& reasonOfThread()
{
    thread_local QString reason;
    return reason;
}

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The reason in the person's words.
QString reasonFor(QFileDevice::FileError error, const QString& path)
{
    if (error == QFileDevice::ResourceError)
        return GString::rcString(48400);
    return GSafeFile::reasonAt(path);
}

bool fail(const QString& reason)
{
    reasonOfThread() = reason;
    return false;
}

bool fail(const QFileDevice& file, const QString& path)
{
    return fail(reasonFor(file.error(), path));
}

// The new file's name up to its letters: the bytes' length and CRC-32.
QString newFilePrefix(const QString& path, qsizetype length, quint32 crc)
{
    return path + QStringLiteral(".~bm-") + QString::number(length) + QLatin1Char('-')
        + QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0')) + QLatin1Char('-');
}

// The new file's name: the bytes' length and CRC-32, then six random letters.
QString newFileName(const QString& path, const QByteArray& bytes)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString random;
    for (int i = 0; i < 6; ++i)
        random += QLatin1Char(letters[QRandomGenerator::global()->bounded(52)]);
    return newFilePrefix(path, bytes.size(), quint32(GCRC32::crc32OfBytes(bytes))) + random;
}

// The file a write replaces: a link is written through, to the file it names.
QString targetOf(const QString& name)
{
    const QFileInfo named(name);
    return named.isSymLink() && !named.symLinkTarget().isEmpty() ? named.symLinkTarget() : name;
}

// "<file>.~bm-<length>-<crc>-<letters>": the file, the length and the CRC.
const QRegularExpression& newFilePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\.~bm-([0-9]{1,12})-([0-9a-f]{8})-[A-Za-z]{6}$"));
    return pattern;
}

bool removeQuietly(QFile& file)
{
    file.close();
    return file.remove();
}

} // namespace

namespace GSafeFile {

bool open(NewFile& out)
{
    const QFileInfo folder(folderOf(out.fileName()));
    if (!folder.isDir())
        return fail(GString::rcString(48403));
    if (!folder.isWritable())
        return fail(GString::rcString(48401));
    return true;
}

bool put(NewFile& out, const QByteArray& bytes)
{
    if (out.cancelled())
        return fail(GString::rcString(48402));
    out.append(bytes);
    return true;
}

bool commit(NewFile& out)
{
    if (out.cancelled())
        return fail(GString::rcString(48402));
    return write(out.fileName(), out.bytes());
}

bool write(const QString& name, const QByteArray& bytes)
{
    const QString path = targetOf(name);
    // A name taken already (by chance) is passed over; a refusal is not.
    QFile out;
    for (int tries = 0;; ++tries) {
        out.setFileName(newFileName(path, bytes));
        // Unbuffered: a full disk shows at the write that meets it.
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (!QFileInfo::exists(out.fileName()) || tries >= 16)
            return fail(out, path);
    }
    if (failure() && failure()(path)) {
        removeQuietly(out);
        return fail(GString::rcString(48400));
    }
    if (out.write(bytes) != bytes.size() || out.error() != QFileDevice::NoError) {
        // A short write without an error is the disk filling up.
        const bool full = out.error() == QFileDevice::ResourceError || out.error() == QFileDevice::NoError;
        const QString reason = full ? GString::rcString(48400) : reasonFor(out.error(), path);
        removeQuietly(out);
        return fail(reason);
    }
    // The new file takes the old one's permissions, as it takes its place.
    if (QFileInfo::exists(path))
        out.setPermissions(QFile::permissions(path));
    if (syncer().file && !syncer().file(int(out.handle()))) {
        removeQuietly(out);
        return fail(GString::rcString(48400));
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        const QString reason = reasonFor(out.error(), path);
        out.remove();
        return fail(reason);
    }
    if (std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = reasonFor(QFileDevice::RenameError, path);
        out.remove();
        return fail(reason);
    }
    ++g_replacements;
    syncFolder(folderOf(path));
    reasonOfThread().clear();
    return true;
}

bool copy(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(GString::rcString(48402));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return fail(GString::rcString(48402));
    if (!write(destination, bytes))
        return false;
    QFile::setPermissions(destination, in.permissions());
    return true;
}

bool replace(const QString& from, const QString& to)
{
    // A rename over the old name replaces it in one step (QFile::rename refuses to).
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(reasonFor(QFileDevice::RenameError, to));
    ++g_replacements;
    syncFolder(folderOf(to));
    reasonOfThread().clear();
    return true;
}

QString lastReason() { return reasonOfThread(); }

quint64 replacements() { return g_replacements.load(std::memory_order_acquire); }

QString reasonAt(const QString& path)
{
    const QFileInfo folder(folderOf(path));
    if (!folder.exists())
        return GString::rcString(48403);
    if (!folder.isWritable() || (QFileInfo::exists(path) && !QFileInfo(path).isWritable()))
        return GString::rcString(48401);
    // Less than a few blocks free: what a record that grows meets.
    const QStorageInfo volume(folder.absoluteFilePath());
    if (volume.isValid() && volume.bytesAvailable() < 64 * 1024)
        return GString::rcString(48400);
    return GString::rcString(48402);
}

QString adviceFor(const QString& reason)
{
    for (const int id : {48400, 48401, 48403})
        if (reason == GString::rcString(id))
            return GString::rcString(id + 4);
    return GString::rcString(48406);
}

void setLastReason(const QString& reason) { reasonOfThread() = reason; }

QString recoveredName(const QString& path, const QDateTime& when)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString stem = file.absolutePath() + QLatin1Char('/') + file.fileName().chopped(suffix.size())
        + QStringLiteral("-recuperada-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

Leftovers clearLeftovers(const QStringList& folders)
{
    Leftovers found;
    for (const QString& folder : folders) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList({QStringLiteral("*.~bm-*")}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            const QRegularExpressionMatch named = newFilePattern().match(entry.fileName());
            if (entry.isSymLink() || !entry.isFile() || !named.hasMatch())
                continue;
            const QString path = entry.absoluteFilePath();
            const QString document = entry.absolutePath() + QLatin1Char('/') + named.captured(1);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            file.close();
            // Whole: the length and the CRC its name was given before the first byte went in.
            const bool whole = named.captured(2) == QString::number(bytes.size())
                && named.captured(3).toUInt(nullptr, 16) == quint32(GCRC32::crc32OfBytes(bytes));
            // Nothing to keep: the file holds these bytes already, or they are none.
            const QFileInfo there(document);
            const bool absent = !there.exists() && !there.isSymLink();
            QFile current(document);
            const bool same = whole
                && (there.isFile() ? current.open(QIODevice::ReadOnly) && current.readAll() == bytes
                                   : bytes.isEmpty() && absent);
            if (!whole || same) {
                if (QFile::remove(path))
                    found.removed << path;
                continue;
            }
            // The first save of a file that is not there: nothing to compare, it is finished.
            if (absent) {
                if (replace(path, document))
                    found.completed << document;
                continue;
            }
            // The last save, which never took its file's place: kept, never over another file.
            const QString kept = recoveredName(document, entry.lastModified());
            if (QFile::rename(path, kept)) {
                syncFolder(entry.absolutePath());
                found.documents << document;
                found.recovered << kept;
            }
        }
    }
    return found;
}

namespace {

struct RecordFile {
    QMutex lock;
    QString path;
};

RecordFile& recordFile()
{
    static RecordFile r;
    return r;
}

QJsonArray readRecord(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

// One recorded save: the file, what its new file is to hold, and how the file
// was when the save began (there or not, its size and time).
QJsonObject recordOf(const QString& path, const QByteArray& bytes)
{
    const QFileInfo file(path);
    return {{QStringLiteral("file"), path},
            {QStringLiteral("length"), double(bytes.size())},
            {QStringLiteral("crc"), double(quint32(GCRC32::crc32OfBytes(bytes)))},
            {QStringLiteral("there"), file.exists()},
            {QStringLiteral("size"), double(file.exists() ? file.size() : 0)},
            {QStringLiteral("time"), double(file.exists() ? file.lastModified().toMSecsSinceEpoch() : 0)}};
}

bool unchangedSince(const QJsonObject& record)
{
    const QFileInfo file(record.value(QStringLiteral("file")).toString());
    if (!record.value(QStringLiteral("there")).toBool())
        return !file.exists() && !file.isSymLink();
    return file.isFile() && double(file.size()) == record.value(QStringLiteral("size")).toDouble()
        && double(file.lastModified().toMSecsSinceEpoch()) == record.value(QStringLiteral("time")).toDouble();
}

// The record written whole; the reason of the save it is about stays the last one.
void writeRecord(const QString& path, const QJsonArray& records)
{
    const QString reason = GSafeFile::lastReason();
    if (!records.isEmpty())
        GSafeFile::write(path, QJsonDocument(records).toJson(QJsonDocument::Compact));
    else if (QFile::remove(path))
        GSafeFile::syncFolder(QFileInfo(path).absolutePath());
    GSafeFile::setLastReason(reason);
}

} // namespace

void setRecordFile(const QString& path)
{
    QMutexLocker hold(&recordFile().lock);
    recordFile().path = path;
}

bool writeRecorded(const QString& name, const QByteArray& bytes)
{
    RecordFile& r = recordFile();
    QMutexLocker hold(&r.lock);
    if (r.path.isEmpty())
        return write(name, bytes);
    const QJsonObject record = recordOf(targetOf(name), bytes);
    QJsonArray records = readRecord(r.path);
    records.append(record);
    writeRecord(r.path, records);
    const bool written = write(name, bytes);
    records = readRecord(r.path);
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (records.at(i).toObject() == record) {
            records.removeAt(i);
            break;
        }
    writeRecord(r.path, records);
    if (written)
        reasonOfThread().clear();
    return written;
}

Recorded finishRecorded()
{
    Recorded done;
    RecordFile& r = recordFile();
    QMutexLocker hold(&r.lock);
    if (r.path.isEmpty() || !QFileInfo::exists(r.path))
        return done;
    for (const QJsonValue& value : readRecord(r.path)) {
        const QJsonObject record = value.toObject();
        const QString path = record.value(QStringLiteral("file")).toString();
        const qint64 length = qint64(record.value(QStringLiteral("length")).toDouble());
        const quint32 crc = quint32(record.value(QStringLiteral("crc")).toDouble());
        if (path.isEmpty() || !QFileInfo(path).isAbsolute())
            continue;
        // Only the new file of this save: the name the record gives, six letters after it.
        const QString prefix = newFilePrefix(QFileInfo(path).fileName(), length, crc);
        static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{6}$"));
        const QFileInfoList entries = QFileInfo(path).absoluteDir().entryInfoList(
            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (!entry.fileName().startsWith(prefix) || !letters.match(entry.fileName().mid(prefix.size())).hasMatch()
                || entry.isSymLink() || !entry.isFile())
                continue;
            QFile file(entry.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            file.close();
            const bool whole = bytes.size() == length && quint32(GCRC32::crc32OfBytes(bytes)) == crc;
            // Finished only over the file as the person left it when they saved.
            if (whole && unchangedSince(record) && replace(entry.absoluteFilePath(), path))
                done.finished << path;
            else if (QFile::remove(entry.absoluteFilePath()))
                done.removed << path;
        }
    }
    QFile::remove(r.path);
    return done;
}

void setSyncer(Syncer s) { syncer() = std::move(s); }

bool syncFolder(const QString& folder) { return !syncer().folder || syncer().folder(folder); }

} // namespace GSafeFile

namespace GSafeFileTesting {
void failWhen(std::function<bool(const QString&)> predicate) { failure() = std::move(predicate); }
} // namespace GSafeFileTesting
