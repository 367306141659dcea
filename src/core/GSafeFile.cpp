#include "core/GSafeFile.h"

#include "core/GString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QSaveFile>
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

} // namespace

namespace GSafeFile {

bool open(QSaveFile& out)
{
    out.setDirectWriteFallback(false);
    // Unbuffered: a full disk shows at the write that meets it, not in a late flush
    // whose failure would still rename the short file over the old one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(out, out.fileName());
    return true;
}

bool put(QSaveFile& out, const QByteArray& bytes)
{
    const QString path = out.fileName();
    if (failure() && failure()(path)) {
        out.cancelWriting();
        return fail(GString::rcString(48400));
    }
    if (out.write(bytes) != bytes.size() || out.error() != QFileDevice::NoError) {
        // A short write without an error is the disk filling up.
        const bool full = out.error() == QFileDevice::ResourceError || out.error() == QFileDevice::NoError;
        out.cancelWriting();
        return full ? fail(GString::rcString(48400)) : fail(out, path);
    }
    return true;
}

bool commit(QSaveFile& out)
{
    const QString path = out.fileName();
    if (syncer().file && !syncer().file(int(out.handle()))) {
        out.cancelWriting();
        out.commit();
        return fail(GString::rcString(48400));
    }
    if (!out.commit() || out.error() != QFileDevice::NoError)
        return fail(out, path);
    ++g_replacements;
    syncFolder(folderOf(path));
    reasonOfThread().clear();
    return true;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    return open(out) && put(out, bytes) && commit(out);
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

void setLastReason(const QString& reason) { reasonOfThread() = reason; }

QStringList removeLeftovers(const QStringList& files)
{
    // QSaveFile's new file: the name, a dot and six random letters.
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z]{6}$"));
    QStringList removed;
    for (const QString& path : files) {
        const QFileInfo file(path);
        if (!file.isFile())
            continue;
        const QString name = file.fileName();
        const QFileInfoList entries = file.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo& entry : entries) {
            const QString candidate = entry.fileName();
            if (entry.isSymLink() || !candidate.startsWith(name) || !suffix.match(candidate.mid(name.size())).hasMatch())
                continue;
            if (QFile::remove(entry.absoluteFilePath()))
                removed << entry.absoluteFilePath();
        }
    }
    return removed;
}

void setSyncer(Syncer s) { syncer() = std::move(s); }

bool syncFolder(const QString& folder) { return !syncer().folder || syncer().folder(folder); }

} // namespace GSafeFile

namespace GSafeFileTesting {
void failWhen(std::function<bool(const QString&)> predicate) { failure() = std::move(predicate); }
} // namespace GSafeFileTesting
