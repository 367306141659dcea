#pragma once

#include "core/GVariant.h"

// Hears the main window's change of view state.
class IAppViewObserver : public virtual IObject {
public:
    virtual void viewStateChanged(qint32 oldState, qint32 newState) = 0;
};
