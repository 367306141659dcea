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
        deletePage();
        if (m_keepReporting)
            m_url = GReporter::makeHelpUrl(m_adviceId, Something);
        if (const auto help = m_helpWindow.lock(); help && !m_url.isEmpty())
            help->showAdvice(m_url);
    } catch (...) {
    }
}
