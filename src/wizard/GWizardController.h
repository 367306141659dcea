#pragma once

#include <QVariantList>
#include <memory>

class CWizard;

// What the wizard controllers share.
namespace GWizardController {

// addPage for every CPair of the list, in order: the second element is the
// page, the first its key.
void addPages(const std::shared_ptr<CWizard>& rWizard, const QVariantList& rPages);
// The help topic of the current page's focused control or, when none of its
// controls has the focus, of its control with the smallest numeric tag; 0 when
// there is no page or no topic.
int focusedHelpTopic(const CWizard& rWizard);

} // namespace GWizardController
