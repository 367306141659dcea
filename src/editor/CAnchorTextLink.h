#pragma once

#include "editor/CBaseTextLink.h"

// Only a target: it does nothing when clicked and leaves its text as it is.
class CAnchorTextLink : public CBaseTextLink {
public:
    void activate() override {}
    void insertIntoTextProcessor(ITextProcessor*) override {}
    int MousePointer() override { return 1; }
    QString className() const override { return QStringLiteral("CAnchorTextLink"); }

protected:
    std::shared_ptr<CBaseTextLink> makeSameKind() const override { return std::make_shared<CAnchorTextLink>(); }
};
