/*
 * Paints a label's caption on a coloured band at the top of a rectangle and measures that caption.
 * Paint reads colours, font and text from the label, then stores the caption's width and the
 * painter's scale. HeaderCaptionExtent computes from those two, so it reflects the last completed
 * painting, not a caption changed since.
 */
#include "controls/CHeaderpainter.h"

#include "controls/CColor.h"
#include "controls/CRectangle.h"
#include "controls/GPainter.h"
#include "controls/IRichLabel.h"
#include "core/ErrorGuard.h"

#include <QFont>
#include <QPainter>
#include <QRect>

qint32 CHeaderpainter::HeaderCaptionExtent() const
{
    const int margin = m_label ? m_label->HorizontalMargin() : 0;
    // Pixels become twips before the margin is added: 80 pixels at 15 twips each with a margin of
    // 60 give 1260.
    return GPainter::roundEven(m_captionWidth * m_twipsPerPixelX) + margin;
}

void CHeaderpainter::Paint(CRectangle& rect)
{
    guarded("CHeaderpainter", "Paint", [&] {
        QPainter* hDC = m_label ? m_label->hDC() : nullptr;
        if (!hDC)
            return;
        const QColor bandColor = CColor::toQColor(m_label->BorderColor());
        const QFont headerFont = m_label->HeaderFont();
        QFont font = GPainter::makeFont(hDC, headerFont.family(), static_cast<float>(headerFont.pointSizeF()),
                                        headerFont.bold(), headerFont.italic(), headerFont.underline());
        font.setStrikeOut(headerFont.strikeOut());
        const QString caption = m_label->HeaderCaption();

        hDC->save();
        hDC->setPen(QPen(bandColor, qMax(0, m_label->BorderStyle()), Qt::SolidLine, Qt::SquareCap,
                         Qt::MiterJoin));
        hDC->setBrush(bandColor);
        hDC->setFont(font);
        // The band is as high as the caption's text. A caption longer than the
        // band is wide wraps onto more lines (a message naming a long file name
        // was cut at the box's edge).
        const int indent = GPainter::pixelsX(hDC, 100);
        const QRect textArea(rect.Left() + indent, rect.Top(), qMax(1, rect.Right() - rect.Left() - indent),
                             qMax(1, rect.Bottom() - rect.Top()));
        constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip;
        const QRect needed = caption.isEmpty() ? QRect() : hDC->boundingRect(textArea, kFlags, caption);
        // Measured before anything is drawn, since the band must lie beneath the text.
        m_headerHeight = caption.isEmpty() ? 0 : needed.height();
        rect.draw(hDC, m_headerHeight);
        hDC->setPen(CColor::toQColor(m_label->HeaderFontColor()));
        hDC->drawText(textArea, kFlags, caption);
        // The caller's rectangle stays narrowed: a left edge of 10 with an indent of 7 comes back
        // as 17.
        rect.setLeft(rect.Left() + indent);
        // Unwrapped width, taken before restore() brings back the previous font.
        m_captionWidth = hDC->fontMetrics().horizontalAdvance(caption);
        m_twipsPerPixelX = GPainter::twipsPerPixelX(hDC);
        hDC->restore();
    });
}
