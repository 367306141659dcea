#pragma once

#include "editor/CObserverCollection.h"

class ITextLink;

// Told around the activation of a text link; the sender is the link activated.
class ITextLinkObserver {
public:
    virtual ~ITextLinkObserver() = default;
    virtual void beforeActivate(ITextLink* sender) = 0;
    virtual void afterActivate(ITextLink* sender) = 0;
    virtual void onActivate(ITextLink* sender) = 0;
};

class CTextLinkObservers : public CObserverCollection<ITextLinkObserver> {
public:
    CTextLinkObservers() : CObserverCollection("CTextLinkObservers") {}
};
