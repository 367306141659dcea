#pragma once

#include "core/CEvent.h"
#include "core/GVariant.h"

// A bounded state counter: Count states, the current State from 1 to Count
// (both 0 when cleared). Every change raises BeforeSetState with the state
// being left, then SetState and AfterStateChange with the new state. Out-of-range
// requests are reported (error 5) and change nothing; the caller never sees them.
class CStateMachine : public virtual IObject {
public:
    qint32 Count() const { return m_count; }
    // n below 1 is refused; otherwise State becomes 1 (with events when it was not 1).
    void setCount(qint32 n);
    qint32 State() const { return m_state; }
    void setState(qint32 newState);
    // Count and State back to 0, without any event.
    void Clear();
    // State + States, clamped to 1..Count.
    void Move(qint32 States);

    CEvent<qint32> BeforeSetState;
    CEvent<qint32> SetState;
    CEvent<qint32> AfterStateChange;

private:
    qint32 m_count = 0;
    qint32 m_state = 0;
};
