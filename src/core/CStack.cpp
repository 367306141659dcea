/*
 * Pushes, pops and peeks at the back of one vector; on an empty stack both readers do nothing.
 */
#include "core/CStack.h"

void CStack::push(const QVariant& something) { m_items.push_back(something); }

void CStack::pop(QVariant* top)
{
    if (m_items.empty())
        return;
    if (top)
        *top = m_items.back();
    m_items.pop_back();
}

void CStack::peek(QVariant* top) const
{
    if (!m_items.empty() && top)
        *top = m_items.back();
}
