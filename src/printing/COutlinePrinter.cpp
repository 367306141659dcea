#include "printing/COutlinePrinter.h"

#include "core/ErrorGuard.h"
#include "printing/CLabel.h"
#include "printing/CPictureDevice.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kCOutlinePrinterModule = "COutlinePrinter";
const QColor kGrey(170, 170, 170);
} // namespace

double COutlinePrinter::proportionalWidth(double height, qint32 paperType)
{
    return height * (paperType == CLabel::A4 ? 0.707 : 0.774);
}

void COutlinePrinter::Create(CPictureDevice* rTarget, const std::shared_ptr<CLabel>& rLabel)
{
    guarded(kCOutlinePrinterModule, "Create", [&] {
        m_picture = rTarget;
        m_label = rLabel;
        setUp();
    });
}

void COutlinePrinter::setLabel(const std::shared_ptr<CLabel>& label)
{
    guarded(kCOutlinePrinterModule, "ILabelPrinter_Label", [&] {
        m_label = label;
        setUp();
    });
}

void COutlinePrinter::setUp()
{
    if (!m_picture || !m_label)
        return;
    const double heightTwips = m_picture->height() * m_picture->twipsPerPixelY();
    const double widthTwips = proportionalWidth(heightTwips, m_label->PaperType());
    m_picture->setFixedWidth(std::max(1, int(std::lround(widthTwips / m_picture->twipsPerPixelX()))));
    m_picture->setUserScale(0, 0, m_label->SheetWidth(), m_label->SheetHeight());
    m_picture->setBackColor(Qt::white);
    m_picture->setDrawStyle(IDrawDevice::Solid);
    m_picture->setDrawWidth(1);
    m_picture->setForeColor(kGrey);
    m_picture->setCurrentX(m_label->SheetLeftMargin());
    m_picture->setCurrentY(m_label->SheetTopMargin());
}

void COutlinePrinter::printIt()
{
    guarded(kCOutlinePrinterModule, "ILabelPrinter_printIt", [&] {
        if (!m_picture || !m_label)
            return;
        m_picture->cls();
        const CLabel& l = *m_label;
        for (int c = 1; c <= l.Columns(); ++c)
            for (int r = 1; r <= l.Rows(); ++r) {
                const double x = double(l.SheetLeftMargin()) + (c - 1) * double(l.HorizontalGap())
                    + (c - 1) * double(l.LabelWidth());
                const double y = double(l.SheetTopMargin()) + (r - 1) * double(l.VerticalGap())
                    + (r - 1) * double(l.LabelHeight());
                m_picture->line(x, y, x + l.LabelWidth(), y + l.LabelHeight(), Qt::white, true, true);
                m_picture->line(x, y, x + l.LabelWidth(), y + l.LabelHeight(), kGrey, true, false);
            }
    });
}
