#include "wizard/CTextRestrictionComposite.h"

#include "core/ErrorGuard.h"

bool CTextRestrictionComposite::Exec(const QString& text, int KeyAscii, int position)
{
    return guarded("CTextRestrictionComposite", "ITextRestriction_Exec", false, [&] {
        for (const auto& member : m_members) {
            if (!member || !member->Exec(text, KeyAscii, position))
                return false;
        }
        return true;
    });
}

void CTextRestrictionComposite::notifyMe(ITextRestrictionObserver* observer)
{
    guarded("CTextRestrictionComposite", "ITextRestriction_notifyMe", [&] {
        for (const auto& member : m_members) {
            if (member)
                member->notifyMe(observer);
        }
    });
}

void CTextRestrictionComposite::Add(std::shared_ptr<ITextRestriction> newRestriction)
{
    guarded("CTextRestrictionComposite", "Add", [&] { m_members.push_back(std::move(newRestriction)); });
}
