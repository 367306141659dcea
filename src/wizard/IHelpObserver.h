#pragma once

#include "core/GVariant.h"

class IHelpWindow;

// Hears when a help window is about to show and has shown.
class IHelpObserver : public virtual IObject {
public:
    virtual void beforeDisplayHelpWindow(IHelpWindow* aWindow) = 0;
    virtual void afterDisplayHelpWindow(IHelpWindow* aWindow) = 0;
};
