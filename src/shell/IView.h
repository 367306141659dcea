#pragma once

#include "core/GVariant.h"

// A main window as its presenter first meets it.
class IView {
public:
    virtual ~IView() = default;
    virtual void Create(const ObjectRef& presenter, const ObjectRef& model) = 0;
};
