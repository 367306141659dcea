#pragma once

#include "controls/CHyperlink.h"
#include "controls/CTextStyle.h"
#include "controls/IPainter.h"
#include "core/CDString.h"

class QFontMetrics;

// Draws one text run of a rich label in the run's style: wraps it into lines at blanks,
// line breaks, tabs and after hyphens, draws the bullet of an item, records the areas of
// a link (one per line the link covers) and tells its observer about text that found no
// room.
class CStringPainter : public IPainter {
public:
    CStringPainter();

    void Create(IRichLabel* rLabel) override { m_label = rLabel; }
    void Paint(CRectangle& rect) override;
    void Add(std::shared_ptr<IPainter>) override {}
    QString PlainCaption() const override { return {}; }
    void notifyMe(IPainterObserver* rObserver) override { m_observer = rObserver; }

    const CDString& Text() const { return m_text; }
    void setText(const QString& text);
    const CTextStyle& Style() const { return m_style; }
    void setStyle(const CTextStyle& style) { m_style = style; }

private:
    void newLine(const QFontMetrics& metrics);
    void drawWord(const QString& word, int width, const QFontMetrics& metrics);
    void beginLink();
    void endLink(const QFontMetrics& metrics);

    IRichLabel* m_label = nullptr;
    IPainterObserver* m_observer = nullptr;
    CDString m_text;
    CTextStyle m_style;

    // While painting.
    QPainter* m_hDC = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_leftMargin = 0;
    int m_rightLimit = 0;
    int m_bulletIndent = 0;
    bool m_linkOpen = false;
    CHyperlink m_link;
};
