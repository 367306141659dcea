#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

// Where a writing check's verdict goes.
class IReportSemanticMistake : public virtual IObject {
public:
    // Receives a verdict; only the spelling check passes a text.
    virtual void Report(const QString& Something = QString()) = 0;
    virtual bool KeepReporting() const = 0;
    virtual void setKeepReporting(bool value) = 0;
    // Configures the reporter with one value (the help reporters take a CPair).
    virtual void Create(const QVariant& Something) = 0;
};
using ReporterRef = std::shared_ptr<IReportSemanticMistake>;
