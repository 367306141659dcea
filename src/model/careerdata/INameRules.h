#pragma once

#include "core/GVariant.h"

#include <QString>
#include <functional>
#include <memory>

// Per-edition strategy that splits a full name, typed on one line, into form of
// address, first name, last name and suffix. One object serves one analysis.
class INameRules : public virtual IObject {
public:
    virtual void analize(const QString& sRawName) = 0;
    virtual QString FirstName() const = 0;
    virtual QString LastName() const = 0;
    virtual QString Treatment() const = 0;
    virtual QString SUFFIX() const = 0;
    // The split is doubtful and the user should confirm it.
    virtual bool IsWeird() const = 0;
    // The forms of address and suffixes the rules know, as arrays counted from 0.
    virtual QVariant Treatments() const = 0;
    virtual QVariant Suffixes() const = 0;
};

// Where a parser gets a new rules object for each analysis.
using NameRulesSource = std::function<std::shared_ptr<INameRules>()>;
