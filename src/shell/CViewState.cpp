/*
 * Raises one event before and one after storing a changed state.
 */
#include "shell/CViewState.h"

#include "core/ErrorGuard.h"

void CViewState::setState(qint32 value)
{
    guarded("CViewState", "State", [&] {
        if (value == m_state)
            return;
        const qint32 old = m_state;
        // Going from 0 to 6 raises (0, 6) while State() still gives 0, then (6, 0) once 6 is
        // stored.
        BeforeStateChange.raise(*this, old, value);
        m_state = value;
        stateChanged.raise(*this, value, old);
    });
}
