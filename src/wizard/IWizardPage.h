#pragma once

#include "core/GVariant.h"

#include <QString>
#include <memory>

class CWizard;
class IWizardController;
class QWidget;

// One page of a step wizard, as the frame drives it.
class IWizardPage : public virtual IObject {
public:
    // Placed in the frame's container and about to show; lCurrentStep is the
    // position of the page being left (0 on the first step).
    virtual void beforePageShow(CWizard* rWizard, int lCurrentStep) = 0;
    virtual void afterPageShow(CWizard* rWizard) = 0;
    // False keeps the page and refuses the step to lNextStep.
    virtual bool beforePageHide(CWizard* rWizard, int lNextStep) = 0;
    // Once, when the page is added; the page keeps the controller without owning it.
    virtual void Create(const std::shared_ptr<IWizardController>& rController) = 0;
    // Copies the page's values into the controller before every step.
    virtual void updateController() = 0;
    // Shown after the step counter; empty shows the counter alone.
    virtual QString Title() const = 0;
    // The page's form, loaded on the first request; the frame re-parents it
    // into its container and unloads it with the frame.
    virtual QWidget* Form() = 0;
};
