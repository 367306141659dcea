#include "controls/CRectangle.h"

#include <QPainter>

CRectangle::CRectangle(int left, int top, int right, int bottom)
    : m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
}

int CRectangle::drawString(QPainter* hDC, const QString& text, int Count, int /*wFormat*/)
{
    if (!hDC)
        return 0;
    const QString shown = Count < 0 ? text : text.left(Count);
    QRect drawn;
    hDC->drawText(QRect(m_left, m_top, qMax(0, m_right - m_left), qMax(0, m_bottom - m_top)),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown, &drawn);
    return shown.isEmpty() ? 0 : drawn.height();
}

bool CRectangle::draw(QPainter* hDC, int lHeight)
{
    if (!hDC || m_right <= m_left || lHeight <= m_top)
        return false;
    const QPen pen = hDC->pen();
    const qreal inset = pen.style() == Qt::NoPen ? 0.0 : pen.widthF() / 2.0;
    hDC->drawRect(QRectF(m_left + inset, m_top + inset, m_right - m_left - 2 * inset,
                         lHeight - m_top - 2 * inset));
    return true;
}
