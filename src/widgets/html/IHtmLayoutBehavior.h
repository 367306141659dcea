#pragma once

#include "core/GVariant.h"

#include <QString>

class HtmlView;

// A behaviour attached to a page of an HTML view: told of the page's events.
class IHtmLayoutBehavior : public virtual IObject {
public:
    // The event code of a click on a link.
    static constexpr int HyperlinkClick = 128;

    // element: the view the behaviour is attached to; href: the clicked link's href as the
    // page writes it; handled: in and out, the event was dealt with.
    virtual void OnEvent(HtmlView* element, const QString& href, int eventType, bool& handled) = 0;
};
