#pragma once

#include "core/GVariant.h"

#include <memory>

class IValuePresenter;

// A value that presenters observe: every change is told as beforeChange, the
// change, then Changed, each to all presenters in subscription order.
class IValueModel : public virtual IObject {
public:
    // The model keeps the presenter alive while subscribed; there is no unsubscribe.
    virtual void subscribeMe(const std::shared_ptr<IValuePresenter>& Observer) = 0;
    virtual QVariant Value() const = 0;
    // Plain write (a copy of the value).
    virtual void setValue(const QVariant& value) = 0;
    // Object write (the reference itself).
    virtual void setValue(const ObjectRef& value) = 0;
};
