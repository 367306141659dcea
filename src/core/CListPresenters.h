#pragma once

#include "core/IListPresenter.h"
#include "core/PresenterList.h"

// The subscribers of a list model.
class CListPresenters : public PresenterList<IListPresenter> {
public:
    CListPresenters() : PresenterList("CListPresenters") {}
};
