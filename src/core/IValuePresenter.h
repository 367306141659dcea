#pragma once

#include "core/GVariant.h"

class IValueModel;

// An observer of one value. Its owner calls Create with the view, then
// displayThis with the model, which subscribes the presenter and shows the model.
class IValuePresenter : public virtual IObject {
public:
    virtual void Create(const ObjectRef& aView) = 0;
    virtual void displayThis(const ObjectRef& aModel) = 0;
    virtual void beforeChange(IValueModel& model) = 0;
    virtual void Changed(IValueModel& model) = 0;
};
