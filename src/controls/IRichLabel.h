#pragma once

#include "controls/IPainterObserver.h"

#include <QString>

class CHyperlink;
class QFont;
class QPainter;

// What the markup parser and the painters ask of their rich label. Colours are RGB values,
// margins and heights twips.
class IRichLabel : public IPainterObserver {
public:
    // The surface being painted, or none outside a paint.
    virtual QPainter* hDC() const = 0;
    virtual qint32 ForeColor() const = 0;
    virtual QFont Font() const = 0;
    virtual qint32 UrlLinkColor() const = 0;
    virtual qint32 BorderStyle() const = 0;
    virtual qint32 BorderColor() const = 0;
    virtual qint32 HorizontalMargin() const = 0;
    virtual qint32 VerticalMargin() const = 0;
    virtual bool Header() const = 0;
    virtual QString HeaderCaption() const = 0;
    virtual QFont HeaderFont() const = 0;
    virtual qint32 HeaderFontColor() const = 0;
    virtual bool Collapsed() const = 0;
    virtual qint32 TextAreaHeight() const = 0;
    // A finished hyperlink area of the current paint.
    virtual void addHyperLink(const CHyperlink& link) = 0;
};
