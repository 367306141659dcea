/*
 * Tests a point against a finished link, counting both ends and the line's lower edge as inside.
 */
#include "controls/CHyperlink.h"

bool CHyperlink::PosInside(qint32 x, qint32 y) const
{
    if (m_x2 < 0)
        return false;
    const auto onLine = [&](qint32 top) { return top <= y && y <= top + m_textHeight; };
    if (m_y1 == m_y2)
        return m_x1 <= x && x <= m_x2 && onLine(m_y1);
    return (x >= m_x1 && onLine(m_y1)) || (x <= m_x2 && onLine(m_y2));
}
