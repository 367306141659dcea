#pragma once

#include <QVariantList>
#include <memory>

class CWizard;

// What the wizard controllers share.
namespace GWizardController {

// addPage for every CPair of the list, in order: the second element is the
// page, the first its key.
void addPages(const std::shared_ptr<CWizard>& rWizard, const QVariantList& rPages);

} // namespace GWizardController
