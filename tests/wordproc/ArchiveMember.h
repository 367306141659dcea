#pragma once

#include "platform/archive/ArchiveFile.h"

#include <QByteArray>
#include <QString>

// A member's bytes inside a zip archive on disk (a Word file's
// "word/document.xml"); empty when the archive or the member is missing.
inline QByteArray archiveMember(const QString& archive, const QString& name)
{
    ArchiveFile file(archive);
    while (file.openResult() == 0 && file.readHeader() == 0) {
        if (file.memberName() != name) {
            file.skip();
            continue;
        }
        QByteArray contents;
        file.read(contents);
        return contents;
    }
    return QByteArray();
}
