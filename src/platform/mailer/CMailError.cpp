/*
 * Builds a mail error that shares ownership of its earlier cause.
 */
#include "platform/mailer/CMailError.h"

CMailError::CMailError(qint32 number, QString description, std::shared_ptr<const CMailError> previous)
    : m_number(number), m_description(std::move(description)), m_previous(std::move(previous))
{
}
