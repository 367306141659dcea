/*
 * Reads a whole file into memory; the text form decodes the bytes that the byte form hands it, and
 * gives an empty string when there are none.
 */
#include "core/GFileSystemRead.h"

#include "core/ErrorGuard.h"
#include "core/GCodePage.h"

#include <QFile>

namespace GFileSystem {

QString loadFileToString(const QString& path)
{
    return guarded("GFileSystem", "loadFileToString", QString(), [&] {
        QByteArray bytes;
        if (!loadFileToByteBuffer(path, bytes))
            return QString();
        return GCodePage::decodeText(bytes);
    });
}

bool loadFileToByteBuffer(const QString& path, QByteArray& bytes)
{
    return guarded("GFileSystem", "loadFileToByteBuffer", false, [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray read = file.readAll();
        if (read.isEmpty())
            return false;
        // Assigned only after a successful read, so bytes keeps its old content when the file
        // cannot be opened or is empty.
        bytes = std::move(read);
        return true;
    });
}

} // namespace GFileSystem
