/*
 * Searches the trimmed text for one forbidden character after another; with an empty set nothing
 * is found, so the text passes.
 */
#include "wizard/CCharSetMistake.h"

#include "core/QXUTIL.h"

void CCharSetMistake::setForbiddenSubString(const QString& value)
{
    m_forbidden = QXUTIL::TrimEx(value);
    // The kept verdict belongs to the old set, so the next text must be searched again.
    m_lastText.reset();
}

bool CCharSetMistake::passes(const QString& text)
{
    const QString trimmed = QXUTIL::TrimEx(text);
    if (m_lastText != trimmed) {
        bool found = false;
        for (const QChar c : m_forbidden) {
            if (trimmed.contains(c)) {
                found = true;
                break;
            }
        }
        m_lastText = trimmed;
        m_lastVerdict = !found;
    }
    return m_lastVerdict;
}
