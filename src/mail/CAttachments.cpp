/*
 * Passes each operation on to the keyed list that holds the attachments.
 */
#include "mail/CAttachments.h"

void CAttachments::Add(std::shared_ptr<CAttachment> item, const QVariant& key)
{
    m_items.add(std::move(item), key);
}

void CAttachments::Remove(const QVariant& index)
{
    m_items.remove(index);
}

std::shared_ptr<CAttachment> CAttachments::Item(const QVariant& index) const
{
    return m_items.item(index);
}

bool CAttachments::Exists(const QVariant& index) const
{
    // An empty list answers false without a lookup.
    return Count() > 0 && Item(index) != nullptr;
}
