#pragma once

#include <QString>

// Internet transfers. Only reading is built: the design's FTP upload has no caller.
namespace MInet {

// The whole document at an http or https address, each byte read as one Windows-1252
// character; "" when it cannot be fetched (unreachable, refused, HTTP error status, or any
// other scheme).
QString DownloadFTPFile(const QString& address);
// An English description of a classic Internet-library error code.
QString TranslateErrorCode(qint32 code);
QString FwdSlash(const QString& text);
QString BackSlash(const QString& text);
// The path with "\" added when it ends in neither "/" nor "\".
QString RightPath(const QString& path);
// The text up to its first NUL.
QString StripNull(const QString& text);

} // namespace MInet
