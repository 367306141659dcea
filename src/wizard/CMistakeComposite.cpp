/*
 * Asks its member checks in the order they were added and remembers the first that fails in
 * m_failing. Report and ErrorReporter pass their calls on to that member, so they are meaningful
 * after IsOk. Before the first verdict and after a pass, m_failing is the null mistake, so it can
 * be called without a test.
 */
#include "wizard/CMistakeComposite.h"

#include "core/ErrorGuard.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/GReporter.h"
#include "wizard/IReportSemanticMistake.h"

// m_nullMistake is declared before m_failing in the class and so is made first; with the
// declarations swapped, m_failing would start as a null pointer.
CMistakeComposite::CMistakeComposite()
    : m_nullMistake(std::make_shared<CNullSemanticMistake>()), m_failing(m_nullMistake)
{
}

CMistakeComposite::~CMistakeComposite() = default;

void CMistakeComposite::Create(std::shared_ptr<IReportSemanticMistake>,
                               std::shared_ptr<IReportSemanticMistake> NormalReporter)
{
    guarded("CMistakeComposite", "ISemanticMistake_Create",
            [&] { m_normalReporter = std::move(NormalReporter); });
}

bool CMistakeComposite::IsOk(const QString& text)
{
    return guarded("CMistakeComposite", "ISemanticMistake_isOk", false, [&] {
        // A composite without members fails every text.
        if (m_members.empty())
            return false;
        for (const auto& member : m_members) {
            const bool ok = member->IsOk(text);
            if (!ok) {
                m_failing = member;
                return false;
            }
        }
        // Reached only when all members have passed, so the pass is told once for the whole field.
        if (m_normalReporter)
            m_normalReporter->Report();
        m_failing = m_nullMistake;
        return true;
    });
}

void CMistakeComposite::Report()
{
    guarded("CMistakeComposite", "ISemanticMistake_Report", [&] { m_failing->Report(); });
}

void CMistakeComposite::setNormalReporter(std::shared_ptr<IReportSemanticMistake> value)
{
    m_normalReporter = std::move(value);
}

std::shared_ptr<IReportSemanticMistake> CMistakeComposite::ErrorReporter() const
{
    return guarded("CMistakeComposite", "ErrorReporter", std::shared_ptr<IReportSemanticMistake>(),
                   [&] { return m_failing->ErrorReporter(); });
}

void CMistakeComposite::Add(std::shared_ptr<ISemanticMistake> rMistake)
{
    guarded("CMistakeComposite", "Add", [&] {
        if (!rMistake)
            return;
        // A member that kept its own normal reporter would announce a pass although a later member
        // may still fail the text.
        if (!GReporter::isNullReporter(rMistake->NormalReporter()))
            rMistake->setNormalReporter(GReporter::makeNullReporter());
        m_members.push_back(std::move(rMistake));
    });
}

int CMistakeComposite::Count() const
{
    return int(m_members.size());
}
