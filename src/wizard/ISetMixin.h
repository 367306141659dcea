#pragma once

#include "core/GVariant.h"

#include <memory>

class CSet;

// The parameter of the word-list checks: a set of words.
class ISetMixin : public virtual IObject {
public:
    virtual std::shared_ptr<::CSet> CSet() const = 0;
    virtual void setCSet(std::shared_ptr<::CSet> value) = 0;
};
