#pragma once

#include "core/IBooleanFunctor.h"

// True for the name of a folder of the dispatches folder that holds a dispatch
// in the older form: its master, cross-reference and inverted files and both
// documents.
class CContainsValidDispatch : public IBooleanFunctor {
public:
    bool Exec(const QVariant& ParamList) override;
};
