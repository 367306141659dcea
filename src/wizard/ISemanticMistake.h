#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

class IReportSemanticMistake;

// A writing check on the text of one career-log field. The verdict goes to two
// reporters: the normal one when a text passes, the error one when a failed
// text is reported.
class ISemanticMistake : public virtual IObject {
public:
    virtual void Create(std::shared_ptr<IReportSemanticMistake> ErrorReporter,
                        std::shared_ptr<IReportSemanticMistake> NormalReporter) = 0;
    // True when the text passes.
    virtual bool IsOk(const QString& text) = 0;
    // Passes the failure of the last judged text to the error reporter.
    virtual void Report() = 0;
    virtual std::shared_ptr<IReportSemanticMistake> NormalReporter() const = 0;
    virtual void setNormalReporter(std::shared_ptr<IReportSemanticMistake> value) = 0;
    virtual std::shared_ptr<IReportSemanticMistake> ErrorReporter() const = 0;
    virtual void setErrorReporter(std::shared_ptr<IReportSemanticMistake> value) = 0;
};
using MistakeRef = std::shared_ptr<ISemanticMistake>;
