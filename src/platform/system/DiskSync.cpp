#include "platform/system/DiskSync.h"

#include "core/GSafeFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace DiskSync {

bool syncFile(int handle)
{
    if (handle < 0)
        return false;
    int rc;
    do
        rc = ::fsync(handle);
    while (rc != 0 && errno == EINTR);
    // A file system that cannot sync (EINVAL) has nothing more to make durable.
    return rc == 0 || errno == EINVAL || errno == EROFS;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = syncFile(fd);
    ::close(fd);
    return synced;
}

void install()
{
    GSafeFile::setSyncer({syncFile, syncFolder});
}

} // namespace DiskSync
