#pragma once

#include "core/GVariant.h"

// Two Variants; an object is held by reference, anything else as a copy.
class CPair : public virtual IObject {
public:
    const QVariant& first() const { return m_first; }
    void setFirst(const QVariant& value) { m_first = value; }
    const QVariant& second() const { return m_second; }
    void setSecond(const QVariant& value) { m_second = value; }

private:
    QVariant m_first;
    QVariant m_second;
};
