#include "wizard/CHelpReporter.h"

#include "core/CPair.h"
#include "wizard/IHelpWindow.h"

void CHelpReporter::Create(const QVariant& Something)
{
    // Each step that fails is skipped; nothing is reported.
    const auto pair = GVariant::toObject<CPair>(Something);
    if (!pair)
        return;
    const auto help = GVariant::toObject<IHelpWindow>(pair->first());
    m_helpWindow = help;
    m_url = pair->second().toString();
    if (help) {
        try {
            help->notifyMe(weak_from_this().lock());
        } catch (...) {
        }
    }
}

void CHelpReporter::Report(const QString&)
{
    // Failures are ignored: advice is never worth an error box.
    try {
        if (const auto help = m_helpWindow.lock(); help && m_keepReporting)
            help->showAdvice(m_url);
    } catch (...) {
    }
}
