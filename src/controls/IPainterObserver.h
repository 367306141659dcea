#pragma once

class IPainter;

// Told by a painter that had text it could not draw for lack of room.
class IPainterObserver {
public:
    virtual ~IPainterObserver() = default;
    virtual void nofSpaceForAllText(IPainter* rSender) = 0;
};
