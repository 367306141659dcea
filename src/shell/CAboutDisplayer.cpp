#include "shell/CAboutDisplayer.h"

#include "dialogs/CAbout.h"

void CAboutDisplayer::Create(const QVariant& vArgs)
{
    m_owner = qobject_cast<QWidget*>(vArgs.value<QObject*>());
}

void CAboutDisplayer::exe()
{
    // Each step on its own: a failing About box must not disturb the caller.
    try {
        CAbout about(m_owner);
        about.exec();
    } catch (...) {
    }
}
