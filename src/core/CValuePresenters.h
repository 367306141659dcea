#pragma once

#include "core/IValuePresenter.h"
#include "core/PresenterList.h"

// The subscribers of a value model.
class CValuePresenters : public PresenterList<IValuePresenter> {
public:
    CValuePresenters() : PresenterList("CValuePresenters") {}
};
