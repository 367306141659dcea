/*
 * Judges one key at a time: Exec refuses the two forbidden codes and tells the registered
 * observers, and lets other keys pass in silence.
 */
#include "wizard/CNoIsisForbiddenChars.h"

#include "core/ErrorGuard.h"
#include "wizard/ITextRestrictionObserver.h"

namespace {
constexpr int kCaretCode = 94;    // "^"
constexpr int kSectionCode = 167; // "§"
} // namespace

void CNoIsisForbiddenChars::Create(const QVariant&)
{
}

bool CNoIsisForbiddenChars::Exec(const QString& text, int KeyAscii, int)
{
    return guarded("CNoIsisForbiddenChars", "ITextRestriction_Exec", false, [&] {
        if (KeyAscii != kCaretCode && KeyAscii != kSectionCode)
            return true;
        notifyObservers(text);
        return false;
    });
}

void CNoIsisForbiddenChars::notifyMe(ITextRestrictionObserver* observer)
{
    // Null is ignored. The pointers are not owned, so an observer must outlive this object; one
    // registered twice is told twice.
    if (observer)
        m_observers.push_back(observer);
}

void CNoIsisForbiddenChars::notifyObservers(const QString& text)
{
    for (ITextRestrictionObserver* observer : m_observers)
        observer->restrictionActivated(this, text);
}
