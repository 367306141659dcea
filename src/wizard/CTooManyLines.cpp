#include "wizard/CTooManyLines.h"

#include "core/CString.h"

bool CTooManyLines::passes(const QString& text)
{
    return CString(text).Occs(QStringLiteral("\r\n")) <= m_maxLines - 1;
}
