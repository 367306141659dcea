#pragma once

#include "controls/IPainter.h"

#include <QPen>

// Draws the rich label's border: BorderStyle pixels wide in BorderColor.
class CBorderPainter : public IPainter {
public:
    void Create(IRichLabel* rLabel) override;
    void Paint(CRectangle& rect) override;
    void Add(std::shared_ptr<IPainter>) override {}
    QString PlainCaption() const override { return {}; }
    void notifyMe(IPainterObserver*) override {}

    // The label's OnPropertyChange: a border property makes the pen again.
    void OnPropertyChange(const QString& sPropertyName);

private:
    void makePen();

    IRichLabel* m_label = nullptr;
    QPen m_pen;
};
