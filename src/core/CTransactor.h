#pragma once

#include "core/CStateMachine.h"
#include "core/GVariant.h"

// An old and a new value over a two-state machine: moving back to state 1
// forgets both (objects become no object, other values the number 0). Starts in
// state 1; releasing it forgets the values too.
class CTransactor : public virtual IObject {
public:
    CTransactor();
    ~CTransactor() override;
    CTransactor(const CTransactor&) = delete;
    CTransactor& operator=(const CTransactor&) = delete;

    QVariant OldValue() const { return m_oldValue; }
    void setOldValue(const QVariant& value) { m_oldValue = value; }
    QVariant NewValue() const { return m_newValue; }
    void setNewValue(const QVariant& value) { m_newValue = value; }
    qint32 State() const { return m_rDFA.State(); }
    // 1 or 2; other numbers are refused inside the machine.
    void setState(qint32 state);

private:
    void m_rDFA_SetState(qint32 state);

    CStateMachine m_rDFA;
    QVariant m_oldValue;
    QVariant m_newValue;
};
