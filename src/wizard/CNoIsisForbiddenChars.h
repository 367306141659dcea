#pragma once

#include "wizard/ITextRestriction.h"

#include <vector>

// The key rule of every input bound to the career log: "^" and "§" never get in.
class CNoIsisForbiddenChars : public ITextRestriction {
public:
    void Create(const QVariant& Something) override;
    bool Exec(const QString& text, int KeyAscii, int position) override;
    void notifyMe(ITextRestrictionObserver* observer) override;

private:
    void notifyObservers(const QString& text);

    std::vector<ITextRestrictionObserver*> m_observers;
};
