#pragma once

#include "controls/CPainters.h"
#include "controls/IPainter.h"

#include <memory>

class CBorderPainter;
class CHeaderpainter;

// The root of a rich label's painter tree: border, header band, then every text run's
// painter in order, inside the margins.
class CLabelPainter : public IPainter {
public:
    CLabelPainter();
    ~CLabelPainter() override;

    void Create(IRichLabel* rLabel) override;
    void Paint(CRectangle& rect) override;
    void Add(std::shared_ptr<IPainter> subPainter) override;
    QString PlainCaption() const override { return {}; }
    void notifyMe(IPainterObserver*) override {}

    // Twips; see CHeaderpainter.
    qint32 HeaderTextWidth() const;
    // Pixels; 0 until the header is first painted. Raises before the painter is bound.
    int HeaderHeight() const;
    // The painters below this one, the shared null painter first.
    const CPainters& Painters() const { return m_painters; }
    // Passed on from the label's OnPropertyChange.
    void OnPropertyChange(const QString& sPropertyName);

private:
    IRichLabel* m_label = nullptr;
    std::unique_ptr<CBorderPainter> m_border;
    std::unique_ptr<CHeaderpainter> m_header;
    CPainters m_painters;
};
