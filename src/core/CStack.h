#pragma once

#include "core/GVariant.h"

#include <vector>

// A stack of Variants.
class CStack : public virtual IObject {
public:
    bool IsEmpty() const { return m_items.empty(); }
    int Count() const { return static_cast<int>(m_items.size()); }
    void push(const QVariant& something);
    // Removes the top, copying it into top when given; an empty stack leaves top as it was.
    void pop(QVariant* top = nullptr);
    // Copies the top into top; an empty stack leaves top as it was.
    void peek(QVariant* top) const;

private:
    std::vector<QVariant> m_items; // the top is the back
};
