#pragma once

#include "core/GVariant.h"

#include <QString>

// The parameter of the subfield checks: a subfield letter and its contents.
class ISubFieldMixin : public virtual IObject {
public:
    virtual QString Delim() const = 0;
    virtual void setDelim(const QString& value) = 0;
    virtual QString Contents() const = 0;
    virtual void setContents(const QString& value) = 0;
};
