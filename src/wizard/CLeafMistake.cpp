/*
 * Carries out the part of a check that does not depend on its rule. IsOk asks the derived class
 * through passes and tells the normal reporter of a success. A failed text is only returned as
 * false: the error reporter speaks when the caller then calls Report.
 */
#include "wizard/CLeafMistake.h"

#include "core/ErrorGuard.h"
#include "wizard/IReportSemanticMistake.h"

void CLeafMistake::Create(std::shared_ptr<IReportSemanticMistake> ErrorReporter,
                          std::shared_ptr<IReportSemanticMistake> NormalReporter)
{
    guarded(className(), "ISemanticMistake_Create", [&] {
        m_errorReporter = std::move(ErrorReporter);
        m_normalReporter = std::move(NormalReporter);
    });
}

bool CLeafMistake::IsOk(const QString& text)
{
    return guarded(className(), "ISemanticMistake_isOk", false, [&] {
        const bool ok = passes(text);
        if (ok && tellsPasses())
            tellNormalReporter();
        return ok;
    });
}

void CLeafMistake::Report()
{
    guarded(className(), "ISemanticMistake_Report", [&] { tellErrorReporter(); });
}

void CLeafMistake::setNormalReporter(std::shared_ptr<IReportSemanticMistake> value)
{
    m_normalReporter = std::move(value);
}

void CLeafMistake::setErrorReporter(std::shared_ptr<IReportSemanticMistake> value)
{
    m_errorReporter = std::move(value);
}

void CLeafMistake::tellNormalReporter()
{
    // A check may have no reporter, in which case the pass goes untold.
    if (m_normalReporter)
        m_normalReporter->Report();
}

void CLeafMistake::tellErrorReporter(const QString& text)
{
    if (m_errorReporter)
        m_errorReporter->Report(text);
}
