/*
 * Builds the exception that carries number, source, description and step, and throws it.
 */
#include "core/CException.h"

// m_what is made from the member m_description, since the parameter has already been moved from;
// this relies on m_description being declared before m_what. Keeping the bytes lets what() return
// a pointer that lasts as long as the exception.
CException::CException(qint32 number, QString source, QString description, int step)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_step(step), m_what(m_description.toUtf8())
{
}

void raiseError(qint32 number, const QString& source, const QString& description, int step)
{
    throw CException(number, source, description, step);
}
