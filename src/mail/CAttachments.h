#pragma once

#include "core/CKeyedList.h"
#include "mail/CAttachment.h"

#include <QVariant>
#include <memory>
#include <vector>

// The attachments of a message, in order: reached by a position counted from 1
// or by an optional key.
class CAttachments {
public:
    void Add(std::shared_ptr<CAttachment> item, const QVariant& key = QVariant());
    // Raises for a missing position or key.
    void Remove(const QVariant& index);
    // No object (and no report) when there is none.
    std::shared_ptr<CAttachment> Item(const QVariant& index) const;
    bool Exists(const QVariant& index) const;
    qint32 Count() const { return m_items.Count(); }
    void Clear() { m_items.clear(); }
    // For a for-each loop.
    std::vector<std::shared_ptr<CAttachment>> NewEnum() const { return m_items.items(); }

private:
    CKeyedList<std::shared_ptr<CAttachment>> m_items{"CAttachments"};
};
