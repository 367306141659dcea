#pragma once

#include "core/GVariant.h"

#include <QString>

// A writing check on the text of one career-log field.
class ISemanticMistake : public virtual IObject {
public:
    // True when the text passes.
    virtual bool IsOk(const QString& text) = 0;
    // Shows the verdict on the last text that failed.
    virtual void Report() = 0;
};
