#pragma once

#include "core/GVariant.h"

#include <QString>
#include <functional>
#include <memory>

class CStringList;

// Per-edition strategy that splits the lines of a postal address into its parts
// and says whether the split is doubtful. Nothing clears its results, so one
// object serves one analysis.
class IAddressRules : public virtual IObject {
public:
    // rTokens: the address lines, counted from 1. Some rules take lines off it.
    virtual void AnalyseAddress(CStringList& rTokens) = 0;
    virtual QString Street() const = 0;
    virtual QString City() const = 0;
    virtual QString ZIPCode() const = 0;
    virtual QString State() const = 0;
    virtual QString Country() const = 0;
    virtual bool IsWeird() const = 0;
};

// Where a parser gets a new rules object for each analysis.
using AddressRulesSource = std::function<std::shared_ptr<IAddressRules>()>;
