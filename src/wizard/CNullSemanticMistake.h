#pragma once

#include "wizard/ISemanticMistake.h"

// The check every text passes; it holds no reporter and reports nothing.
class CNullSemanticMistake : public ISemanticMistake {
public:
    void Create(std::shared_ptr<IReportSemanticMistake>, std::shared_ptr<IReportSemanticMistake>) override {}
    bool IsOk(const QString&) override { return true; }
    void Report() override {}
    // The shared null reporter.
    std::shared_ptr<IReportSemanticMistake> NormalReporter() const override;
    void setNormalReporter(std::shared_ptr<IReportSemanticMistake>) override {}
    std::shared_ptr<IReportSemanticMistake> ErrorReporter() const override;
    void setErrorReporter(std::shared_ptr<IReportSemanticMistake>) override {}
};
