/*
 * Keeps a state number within its count; setCount and Move both end in setState, which checks the
 * range and raises the events, while Clear writes the two fields directly.
 */
#include "core/CStateMachine.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"

void CStateMachine::setCount(qint32 n)
{
    guarded("CStateMachine", "Count", [&] {
        if (n < 1)
            raiseError(5, QStringLiteral("CStateMachine"),
                       QStringLiteral("StateMachine.Count requires one or more states. To clear "
                                      "the states, use StateMachine.Clear."));
        // Stored first because setState checks against it: after Clear the count is 0, and state 1
        // would be refused.
        m_count = n;
        setState(1);
    });
}

void CStateMachine::setState(qint32 newState)
{
    guarded("CStateMachine", "State", [&] {
        if (newState < 1)
            raiseError(5, QStringLiteral("CStateMachine"),
                       QStringLiteral("StateMachine.State cannot be set less than 1. To clear "
                                      "the states, use StateMachine.Clear."));
        if (newState > m_count)
            raiseError(5, QStringLiteral("CStateMachine"),
                       QStringLiteral("StateMachine.State cannot be set greater than "
                                      "StateMachine.Count."));
        if (newState == m_state)
            return;
        BeforeSetState.raise(m_state);
        m_state = newState;
        SetState.raise(m_state);
        AfterStateChange.raise(m_state);
    });
}

void CStateMachine::Clear()
{
    m_count = 0;
    m_state = 0;
}

void CStateMachine::Move(qint32 States)
{
    guarded("CStateMachine", "Move", [&] {
        // Summed in 64 bits so that a huge step cannot overflow. State 3 of 5 moved by 4 gives 7,
        // then 5; on a cleared machine the second clamp gives 0, which setState refuses with error
        // 5.
        qint64 target = static_cast<qint64>(m_state) + States;
        if (target < 1)
            target = 1;
        if (target > m_count)
            target = m_count;
        setState(static_cast<qint32>(target));
    });
}
