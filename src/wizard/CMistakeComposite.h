#pragma once

#include "wizard/ISemanticMistake.h"

#include <vector>

// One check per field made of several: the members are asked in order and the
// first that fails is the composite's verdict and its reporter. Inside a
// composite only the composite's own normal reporter speaks.
class CMistakeComposite : public ISemanticMistake {
public:
    CMistakeComposite();
    ~CMistakeComposite() override;

    // Only the normal reporter is kept: the error reporter is the failing member's.
    void Create(std::shared_ptr<IReportSemanticMistake> ErrorReporter,
                std::shared_ptr<IReportSemanticMistake> NormalReporter) override;
    bool IsOk(const QString& text) override;
    void Report() override;
    std::shared_ptr<IReportSemanticMistake> NormalReporter() const override { return m_normalReporter; }
    void setNormalReporter(std::shared_ptr<IReportSemanticMistake> value) override;
    std::shared_ptr<IReportSemanticMistake> ErrorReporter() const override;
    void setErrorReporter(std::shared_ptr<IReportSemanticMistake>) override {}

    void Add(std::shared_ptr<ISemanticMistake> rMistake);
    int Count() const;

private:
    std::vector<std::shared_ptr<ISemanticMistake>> m_members;
    std::shared_ptr<IReportSemanticMistake> m_normalReporter;
    std::shared_ptr<ISemanticMistake> m_nullMistake;
    std::shared_ptr<ISemanticMistake> m_failing;
};
