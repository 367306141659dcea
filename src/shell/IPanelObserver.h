#pragma once

class IPanel;

// Hears that a panel has just been resized.
class IPanelObserver {
public:
    virtual ~IPanelObserver() = default;
    virtual void notifyResize(IPanel& Sender) = 0;
};
