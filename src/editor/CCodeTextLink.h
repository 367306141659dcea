#pragma once

#include "editor/CBaseTextLink.h"

// Leaves the work to its observers: each is told onActivate between
// beforeActivate and afterActivate, and may read the localizer from the sender.
class CCodeTextLink : public CBaseTextLink {
public:
    void activate() override
    {
        activateAround([&] { tellOn(); });
    }
    QString className() const override { return QStringLiteral("CCodeTextLink"); }

protected:
    std::shared_ptr<CBaseTextLink> makeSameKind() const override { return std::make_shared<CCodeTextLink>(); }
};
