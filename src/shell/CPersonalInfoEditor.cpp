/*
 * Opens the wizard on a single page, found from the tag of a career-log field. Create keeps the
 * tag, exe finds the career log through the current version's application model, and run asks the
 * version for the page, starts the wizard and then moves the focus to the field. Without a model
 * or career log exe does nothing, while run raises an error when there is no version or no page
 * for the tag.
 */
#include "shell/CPersonalInfoEditor.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/CPair.h"
#include "core/GPair.h"
#include "shell/CAppModel.h"
#include "model/careerdata/CPersonalInfo.h"
#include "wizard/CPersonalInfoController.h"

void CPersonalInfoEditor::Create(const QVariant& vInitArgs)
{
    guarded("CPersonalInfoEditor.cls", "IAction_Create", [&] { m_tag = vInitArgs.toInt(); });
}

int CPersonalInfoEditor::situationFor(int tag)
{
    if (tag == CareerLogTag::ProfessionalExperience)
        return jssLongConsistentHistory;
    if (tag == CareerLogTag::RelatedExperience)
        return jssFirstJob;
    return -1;
}

void CPersonalInfoEditor::run(CPersonalInfoComposite& careerLog, int tag)
{
    const auto version = GVersion::Current();
    if (!version)
        raiseError(91, QStringLiteral("CPersonalInfoEditor"), QStringLiteral("There is no edition"));
    const ObjectRef page = version->PersonalInfoPageForField(tag);
    if (!page)
        raiseError(5, QStringLiteral("CPersonalInfoEditor"), QStringLiteral("No page edits the field ") + QString::number(tag));
    // The wizard takes a list of pairs; here it has one, key 1 with the page.
    careerLog.runWizard({GVariant::fromObject(GPair::makePair(1, GVariant::fromObject(page)))}, situationFor(tag));
    // The link names a section: the focus (and the help beside it) starts there.
    const auto active = careerLog.getActive();
    // With no active entry, or a controller of another type, the cast gives null and the focus is
    // not moved.
    if (const auto wizard = std::dynamic_pointer_cast<CPersonalInfoController>(active ? active->WizardController() : nullptr))
        wizard->focusField(tag);
}

void CPersonalInfoEditor::exe()
{
    guarded("CPersonalInfoEditor", "IAction_exe", [&] {
        const auto version = GVersion::Current();
        const auto model = version ? std::dynamic_pointer_cast<CAppModel>(version->AppModel()) : nullptr;
        if (model && model->careerLog())
            run(*model->careerLog(), m_tag);
    });
}
