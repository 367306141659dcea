#pragma once

#include "wizard/ISemanticMistake.h"

// What every leaf check shares: its two reporters, the failure report without
// argument and the guard around the verdict. A check names itself for reports
// and judges in passes().
class CLeafMistake : public ISemanticMistake {
public:
    void Create(std::shared_ptr<IReportSemanticMistake> ErrorReporter,
                std::shared_ptr<IReportSemanticMistake> NormalReporter) override;
    // Judges the text; a pass tells the normal reporter first. A failure inside
    // is reported and counts as a failed text.
    bool IsOk(const QString& text) override;
    void Report() override;
    std::shared_ptr<IReportSemanticMistake> NormalReporter() const override { return m_normalReporter; }
    void setNormalReporter(std::shared_ptr<IReportSemanticMistake> value) override;
    std::shared_ptr<IReportSemanticMistake> ErrorReporter() const override { return m_errorReporter; }
    void setErrorReporter(std::shared_ptr<IReportSemanticMistake> value) override;

protected:
    virtual const char* className() const = 0;
    virtual bool passes(const QString& text) = 0;
    // Whether a pass is told to the normal reporter.
    virtual bool tellsPasses() const { return true; }
    void tellNormalReporter();
    void tellErrorReporter(const QString& text = QString());

    std::shared_ptr<IReportSemanticMistake> m_errorReporter;
    std::shared_ptr<IReportSemanticMistake> m_normalReporter;
};
