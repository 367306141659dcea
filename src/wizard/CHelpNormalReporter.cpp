#include "wizard/CHelpNormalReporter.h"

#include "services/GFileSystem.h"

#include <QFile>

CHelpNormalReporter::~CHelpNormalReporter()
{
    if (!m_url.isEmpty())
        QFile::remove(GFileSystem::deUrlifyPath(m_url));
}
