/*
 * Paints a rich label from the outside in: border, header, then the added painters one after
 * another. Paint narrows the caller's own rectangle on the way, so the order of its steps matters
 * and the caller sees the changed values afterwards. Create makes the border and header painters
 * and has to come first; without a label Paint does nothing.
 */
#include "controls/CLabelPainter.h"

#include "controls/CBorderPainter.h"
#include "controls/CHeaderpainter.h"
#include "controls/CRectangle.h"
#include "controls/GPainter.h"
#include "controls/IRichLabel.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"

CLabelPainter::CLabelPainter() { m_painters.Add(GPainter::NullPainter()); }

CLabelPainter::~CLabelPainter() = default;

void CLabelPainter::Create(IRichLabel* rLabel)
{
    m_label = rLabel;
    m_border = std::make_unique<CBorderPainter>();
    m_border->Create(rLabel);
    m_header = std::make_unique<CHeaderpainter>();
    m_header->Create(rLabel);
}

void CLabelPainter::Add(std::shared_ptr<IPainter> subPainter) { m_painters.Add(std::move(subPainter)); }

qint32 CLabelPainter::HeaderTextWidth() const { return m_header ? m_header->HeaderCaptionExtent() : 0; }

int CLabelPainter::HeaderHeight() const
{
    if (!m_header)
        raiseError(91, QStringLiteral("CLabelPainter"),
                   QStringLiteral("Object variable or With block variable not set"));
    return m_header->HeaderHeight();
}

void CLabelPainter::OnPropertyChange(const QString& sPropertyName)
{
    if (m_border)
        m_border->OnPropertyChange(sPropertyName);
}

void CLabelPainter::Paint(CRectangle& rect)
{
    guarded("CLabelPainter", "Paint", [&] {
        if (!m_label || !m_label->hDC())
            return;
        QPainter* hDC = m_label->hDC();
        if (m_label->BorderStyle() != 0)
            m_border->Paint(rect);
        if (m_label->Header()) {
            // The header gets a copy, so nothing it does to its rectangle can shift the text area
            // worked out below.
            CRectangle whole = rect;
            m_header->Paint(whole);
        }
        // BorderStyle counts 10 twips a step: style 1 with a margin of 50 gives 60 twips, which
        // are then turned into pixels for this device.
        const double border = 10.0 * m_label->BorderStyle();
        const int hMargin = GPainter::pixelsX(hDC, border + m_label->HorizontalMargin());
        const int vMargin = GPainter::pixelsY(hDC, border + m_label->VerticalMargin());
        rect.setTop(rect.Top() + vMargin);
        rect.setLeft(hMargin);
        rect.setBottom(rect.Bottom() - 2 * vMargin);
        rect.setRight(rect.Right() - 2 * hMargin);
        if (m_label->Collapsed())
            return;
        // Read only now because the header's painting above sets the height. A label without a
        // header that was never painted adds 0.
        rect.setTop(rect.Top() + m_header->HeaderHeight());
        for (const CPainters::Entry& entry : m_painters)
            entry.painter->Paint(rect);
    });
}
