#include "controls/CHeaderpainter.h"

#include "controls/CColor.h"
#include "controls/CRectangle.h"
#include "controls/GPainter.h"
#include "controls/IRichLabel.h"
#include "core/ErrorGuard.h"

#include <QFont>
#include <QPainter>

qint32 CHeaderpainter::HeaderCaptionExtent() const
{
    const int margin = m_label ? m_label->HorizontalMargin() : 0;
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
        // The band is as high as the caption's text.
        m_headerHeight = rect.drawString(hDC, caption, -1, 0);
        rect.draw(hDC, m_headerHeight);
        hDC->setPen(CColor::toQColor(m_label->HeaderFontColor()));
        rect.setLeft(rect.Left() + GPainter::pixelsX(hDC, 100));
        rect.drawString(hDC, caption, -1, 0);
        m_captionWidth = hDC->fontMetrics().horizontalAdvance(caption);
        m_twipsPerPixelX = GPainter::twipsPerPixelX(hDC);
        hDC->restore();
    });
}
