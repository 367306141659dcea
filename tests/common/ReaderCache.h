#pragma once

// What an outside reader (pandoc, pdftotext) made of a document, kept by the
// document's bytes, the reader's arguments and the reader's own file. A reader
// gives the same output for the same input, and the normal and the sanitized
// build write the same documents, so the second run asks the reader only for
// the documents that changed. The folder is BM_READER_CACHE (set by the test
// run); without it nothing is kept.

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

namespace ReaderCache {

inline QString folder()
{
    static const QString path = [] {
        const QString dir = qEnvironmentVariable("BM_READER_CACHE");
        if (dir.isEmpty() || !QDir().mkpath(dir))
            return QString();
        // Entries unused for a month belong to documents no longer written.
        const QDateTime old = QDateTime::currentDateTime().addDays(-30);
        for (const QFileInfo& entry : QDir(dir).entryInfoList(QDir::Files))
            if (entry.lastModified() < old)
                QFile::remove(entry.filePath());
        return dir;
    }();
    return path;
}

inline QString keyOf(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    const QFileInfo reader(program);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(reader.canonicalFilePath().toUtf8());
    hash.addData(QByteArray::number(reader.size()));
    hash.addData(QByteArray::number(reader.lastModified().toMSecsSinceEpoch()));
    for (const QString& argument : arguments) {
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(argument.toUtf8());
    }
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(input);
    return QString::fromLatin1(hash.result().toHex());
}

inline std::optional<QByteArray> find(const QString& key)
{
    if (folder().isEmpty())
        return std::nullopt;
    QFile entry(folder() + QLatin1Char('/') + key);
    if (!entry.exists() || !entry.open(QIODevice::ReadOnly))
        return std::nullopt;
    entry.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    return entry.readAll();
}

// Keeps the output of a reader that ran to a clean end.
inline void store(const QString& key, const QByteArray& output)
{
    if (folder().isEmpty())
        return;
    const QString path = folder() + QLatin1Char('/') + key;
    QFile entry(path + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()));
    if (entry.open(QIODevice::WriteOnly) && entry.write(output) == output.size()) {
        entry.close();
        QFile::remove(path);
        entry.rename(path);
    } else {
        entry.remove();
    }
}

// What the reader writes of the input given on its standard input, kept as
// above; nothing when the reader is not installed or did not end cleanly.
inline std::optional<QByteArray> read(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    const QString key = keyOf(path, arguments, input);
    if (std::optional<QByteArray> kept = find(key))
        return kept;
    QProcess process;
    process.start(path, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const QByteArray output = process.readAllStandardOutput();
    store(key, output);
    return output;
}

} // namespace ReaderCache
