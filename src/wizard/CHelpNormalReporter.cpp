/*
 * Clears the advice in the help window when told of a pass, and deletes the file behind its page
 * address on destruction.
 */
#include "wizard/CHelpNormalReporter.h"

#include "services/GFileSystem.h"
#include "wizard/IHelpWindow.h"

#include <QFile>

CHelpNormalReporter::~CHelpNormalReporter()
{
    if (!m_url.isEmpty())
        QFile::remove(GFileSystem::deUrlifyPath(m_url));
}

void CHelpNormalReporter::Report(const QString&)
{
    try {
        if (const auto help = m_helpWindow.lock(); help && m_keepReporting)
            help->clearAdvice();
    } catch (...) {
    }
}
