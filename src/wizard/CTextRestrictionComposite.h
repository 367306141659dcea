#pragma once

#include "wizard/ITextRestriction.h"

#include <memory>
#include <vector>

// Several key rules as one: the first member that refuses a key refuses it.
class CTextRestrictionComposite : public ITextRestriction {
public:
    void Create(const QVariant&) override {}
    bool Exec(const QString& text, int KeyAscii, int position) override;
    // Hands the observer to the members present now.
    void notifyMe(ITextRestrictionObserver* observer) override;

    void Add(std::shared_ptr<ITextRestriction> newRestriction);

private:
    std::vector<std::shared_ptr<ITextRestriction>> m_members;
};
