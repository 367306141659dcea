#pragma once

#include "wizard/ITextRestriction.h"

#include <vector>

// Refuses every key but the control keys once the text holds the limit's number
// of characters, and tells its observers each time it does.
class CTextSizeRestriction : public ITextRestriction {
public:
    // The limit, read as a whole number.
    void Create(const QVariant& Something) override;
    bool Exec(const QString& text, int KeyAscii, int position) override;
    void notifyMe(ITextRestrictionObserver* observer) override;

    int Limit() const { return m_limit; }

private:
    int m_limit = 1300;
    std::vector<ITextRestrictionObserver*> m_observers;
};
