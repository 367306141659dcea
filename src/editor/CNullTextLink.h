#pragma once

#include "editor/CBaseTextLink.h"

// The link of a field that has none: observers hear the activation, nothing
// else happens; it has no name or help text and its copy is itself.
class CNullTextLink : public CBaseTextLink {
public:
    void activate() override
    {
        activateAround([] {});
    }
    void insertIntoTextProcessor(ITextProcessor*) override {}
    int MousePointer() override { return 1; }
    QString Name() override { return {}; }
    void setName(const QString&) override {}
    QString Help() override { return {}; }
    void setHelp(const QString&) override {}
    std::shared_ptr<ITextLink> copy() override { return shared_from_this(); }
    QString className() const override { return QStringLiteral("CNullTextLink"); }

protected:
    std::shared_ptr<CBaseTextLink> makeSameKind() const override { return std::make_shared<CNullTextLink>(); }
};
