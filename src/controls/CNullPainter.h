/*
 * Fulfils IPainter without effect: it leaves the rectangle untouched, drops painters added to it
 * and returns an empty caption.
 */
#pragma once

#include "controls/IPainter.h"

// A painter that does nothing.
class CNullPainter : public IPainter {
public:
    void Create(IRichLabel*) override {}
    void Paint(CRectangle&) override {}
    void Add(std::shared_ptr<IPainter>) override {}
    QString PlainCaption() const override { return {}; }
    void notifyMe(IPainterObserver*) override {}
};
