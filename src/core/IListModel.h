#pragma once

#include "core/GVariant.h"

#include <memory>

class IListPresenter;

// A list that presenters observe (see IListPresenter for what they are told).
class IListModel : public virtual IObject {
public:
    // The model keeps the presenter alive while subscribed; there is no unsubscribe.
    virtual void subscribeMe(const std::shared_ptr<IListPresenter>& Observer) = 0;
};
