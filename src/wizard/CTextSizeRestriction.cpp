#include "wizard/CTextSizeRestriction.h"

#include "core/ErrorGuard.h"
#include "wizard/ITextRestrictionObserver.h"

void CTextSizeRestriction::Create(const QVariant& Something)
{
    guarded("CTextSizeRestriction", "ITextRestriction_Create", [&] { m_limit = Something.toInt(); });
}

bool CTextSizeRestriction::Exec(const QString& text, int KeyAscii, int)
{
    return guarded("CTextSizeRestriction", "ITextRestriction_Exec", false, [&] {
        if (bringsNoCharacter(KeyAscii))
            return true;
        if (text.size() < m_limit)
            return true;
        // An observer may add another while it is told: tell the ones present now.
        const auto observers = m_observers;
        for (ITextRestrictionObserver* observer : observers) {
            if (observer)
                observer->restrictionActivated(this, text);
        }
        return false;
    });
}

void CTextSizeRestriction::notifyMe(ITextRestrictionObserver* observer)
{
    guarded("CTextSizeRestriction", "ITextRestriction_notifyMe", [&] { m_observers.push_back(observer); });
}
