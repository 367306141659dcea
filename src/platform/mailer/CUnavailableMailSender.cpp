/*
 * Fails an accepted send with the stored error, queued so that send returns before SendCompleted
 * is emitted.
 */
#include "platform/mailer/CUnavailableMailSender.h"

#include <QMetaObject>

CUnavailableMailSender::CUnavailableMailSender(CMailError error, QObject* parent)
    : IMailSender(parent), m_error(std::move(error))
{
}

bool CUnavailableMailSender::send(const CMailMessage&)
{
    if (m_busy)
        return false;
    m_busy = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the signal, so a slot can send again.
        m_busy = false;
        emit SendCompleted(m_error);
    }, Qt::QueuedConnection);
    return true;
}
