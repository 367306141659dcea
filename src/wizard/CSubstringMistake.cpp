#include "wizard/CSubstringMistake.h"

bool CSubstringMistake::passes(const QString& text)
{
    if (m_forbidden.isEmpty())
        return true;
    const Qt::CaseSensitivity cs = m_comparison == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return text.lastIndexOf(m_forbidden, -1, cs) < 0;
}
