#pragma once

#include "core/CEvent.h"

#include <QtGlobal>

// Holds the main window's view state and tells of a change only when the value differs.
class CViewState {
public:
    qint32 State() const { return m_state; }
    void setState(qint32 value);

    // (sender, stored value, new value), before the new value is stored.
    CEvent<CViewState&, qint32, qint32> BeforeStateChange;
    // (sender, new value, old value), after it is stored.
    CEvent<CViewState&, qint32, qint32> stateChanged;

private:
    qint32 m_state = 0;
};
