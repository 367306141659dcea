#pragma once

#include <QString>
#include <memory>

class CRectangle;
class IPainterObserver;
class IRichLabel;

// One node of a rich label's painter tree.
class IPainter {
public:
    virtual ~IPainter() = default;
    // Binds the painter to its rich label.
    virtual void Create(IRichLabel* rLabel) = 0;
    // Paints into the rectangle (pixels) and moves its top and left edges on to where the
    // next painter continues.
    virtual void Paint(CRectangle& rect) = 0;
    virtual void Add(std::shared_ptr<IPainter> subPainter) = 0;
    virtual QString PlainCaption() const = 0;
    virtual void notifyMe(IPainterObserver* rObserver) = 0;
};
