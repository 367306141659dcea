#pragma once

#include "core/IValuePresenter.h"

// A subscription that wants no notice: panels that follow a model they never redraw
// subscribe one of these, so the model holds nothing of the panel.
class CSilentPresenter : public IValuePresenter {
public:
    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override {}
};
