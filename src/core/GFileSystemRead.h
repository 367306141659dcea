#pragma once

#include <QByteArray>
#include <QString>

// The reading part of GFileSystem, low enough for the core types to read files.
namespace GFileSystem {

// UTF-8 text, or one character per byte (Windows-1252) for files that are not UTF-8.
QString loadFileToString(const QString& path);
// False for a missing, unreadable or empty file.
bool loadFileToByteBuffer(const QString& path, QByteArray& bytes);

} // namespace GFileSystem
