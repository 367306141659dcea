#pragma once

#include "controls/IPainter.h"

// Draws the rich label's header band: a bar in BorderColor as high as HeaderCaption's
// text, with the caption in HeaderFontColor 100 twips from the left edge.
class CHeaderpainter : public IPainter {
public:
    void Create(IRichLabel* rLabel) override { m_label = rLabel; }
    void Paint(CRectangle& rect) override;
    void Add(std::shared_ptr<IPainter>) override {}
    QString PlainCaption() const override { return {}; }
    void notifyMe(IPainterObserver*) override {}

    // Pixels; 0 until the header is first painted.
    int HeaderHeight() const { return m_headerHeight; }
    // Twips: the caption's width plus the label's HorizontalMargin.
    qint32 HeaderCaptionExtent() const;

private:
    IRichLabel* m_label = nullptr;
    int m_headerHeight = 0;
    int m_captionWidth = 0;
    double m_twipsPerPixelX = 15.0;
};
