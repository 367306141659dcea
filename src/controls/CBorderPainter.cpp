#include "controls/CBorderPainter.h"

#include "controls/CColor.h"
#include "controls/CRectangle.h"
#include "controls/IRichLabel.h"
#include "core/ErrorGuard.h"

#include <QPainter>

void CBorderPainter::Create(IRichLabel* rLabel)
{
    m_label = rLabel;
    makePen();
}

void CBorderPainter::makePen()
{
    if (!m_label)
        return;
    m_pen = QPen(CColor::toQColor(m_label->BorderColor()), qMax(0, m_label->BorderStyle()),
                 Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void CBorderPainter::OnPropertyChange(const QString& sPropertyName)
{
    if (sPropertyName.contains(QLatin1String("Border"), Qt::CaseSensitive))
        makePen();
}

void CBorderPainter::Paint(CRectangle& rect)
{
    guarded("CBorderPainter", "Paint", [&] {
        QPainter* hDC = m_label ? m_label->hDC() : nullptr;
        if (!hDC || m_label->BorderStyle() == 0)
            return;
        hDC->save();
        hDC->setPen(m_pen);
        hDC->setBrush(Qt::NoBrush);
        rect.draw(hDC, rect.Bottom());
        hDC->restore();
    });
}
