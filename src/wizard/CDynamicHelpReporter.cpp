#include "wizard/CDynamicHelpReporter.h"

#include "core/CPair.h"
#include "services/GFileSystem.h"
#include "wizard/GReporter.h"
#include "wizard/IHelpWindow.h"

#include <QFile>

CDynamicHelpReporter::~CDynamicHelpReporter()
{
    deletePage();
}

void CDynamicHelpReporter::Create(const QVariant& Something)
{
    const auto pair = GVariant::toObject<CPair>(Something);
    if (!pair)
        return;
    const auto help = GVariant::toObject<IHelpWindow>(pair->first());
    m_helpWindow = help;
    m_adviceId = pair->second().toInt();
    if (help) {
        try {
            help->notifyMe(weak_from_this().lock());
        } catch (...) {
        }
    }
}

void CDynamicHelpReporter::deletePage()
{
    if (m_url.isEmpty())
        return;
    QFile::remove(GFileSystem::deUrlifyPath(m_url));
    m_url.clear();
}

void CDynamicHelpReporter::Report(const QString& Something)
{
    // Failures are ignored: advice is never worth an error box.
    try {
        const auto help = m_helpWindow.lock();
        // No report yet (the words are still being looked up): the last page, if
        // any, stands until the new one is ready; other advice of the box is over.
        if (Something.isEmpty()) {
            if (help && m_keepReporting && !m_url.isEmpty())
                help->showAdvice(m_url);
            else if (help)
                help->clearAdvice();
            return;
        }
        deletePage();
        if (m_keepReporting)
            m_url = GReporter::makeHelpUrl(m_adviceId, Something);
        if (help && !m_url.isEmpty())
            help->showAdvice(m_url);
    } catch (...) {
    }
}
