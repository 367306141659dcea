#pragma once

#include "editor/CBaseTextLink.h"

// Opens its localizer (a web address or a file) through the program's one way
// of opening addresses, which refuses the schemes it does not trust.
class CUrlTextLink : public CBaseTextLink {
public:
    void activate() override;
    QString className() const override { return QStringLiteral("CUrlTextLink"); }

protected:
    std::shared_ptr<CBaseTextLink> makeSameKind() const override { return std::make_shared<CUrlTextLink>(); }
};
