#pragma once

#include "core/GVariant.h"

#include <memory>

class CWizard;
class IAction;
class IHelpWindow;

// The controller of a step wizard: it makes the frame and its pages, answers the
// frame's step and cancel requests and closes it. What a controller leaves
// alone does nothing (steps are allowed, Cancel closes).
class IWizardController : public virtual IObject {
public:
    virtual void beforeUILoad() {}
    virtual void afterUILoad() {}
    // +1 Next, -1 Back, 0 a jump. False refuses the step; the controller may
    // redirect it through the frame's NextStep meanwhile.
    virtual bool beforeStep(int /*eDirection*/) { return true; }
    virtual void afterStep() {}
    virtual void onRequestHelp() {}
    virtual void updateHelp(int /*helpTopic*/) {}
    // On every click of Cancel or Finish; True lets the frame close.
    virtual bool OnCancel() { return true; }
    virtual std::shared_ptr<CWizard> WizardContainer() const { return {}; }
    virtual std::shared_ptr<IHelpWindow> HelpWindow() const { return {}; }
    // Non-zero while the wizard runs.
    virtual qintptr hWndWizard() const { return 0; }
    virtual void onTerminate() {}
    // Every 450 ms while the frame is visible.
    virtual void onUpdateTimer() {}
    // Starts the wizard at its first page.
    virtual void startWizard() = 0;
    // Saves and closes the wizard, running the action in between.
    virtual void stopWizard(const std::shared_ptr<IAction>& /*AfterAction*/) {}
};
