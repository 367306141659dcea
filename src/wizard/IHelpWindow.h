#pragma once

#include "core/GVariant.h"

#include <memory>

class CWizard;
class IHelpObserver;
class IReportSemanticMistake;
class QWidget;

// The window beside a wizard that shows the help topic of the control in use.
class IHelpWindow : public virtual IObject {
public:
    virtual void Display() = 0;
    // A writing-check reporter announces itself (kept, if at all, without owning it).
    virtual void notifyMe(const std::shared_ptr<IReportSemanticMistake>& rReporter) = 0;
    virtual void Zap() = 0;
    // Docks the window to a form: 0 leaves it where it is, 1 below the anchor as
    // wide as the anchor, 2 below the anchor as wide as the work area.
    virtual void attach(QWidget* rAnchor, int Position) = 0;
    virtual void showHelp(int newHelpId) = 0;
    virtual void showTip(int newHelpId) = 0;
    virtual void restoreDefaultTip(int newHelpId) = 0;
    virtual void Create(CWizard* rWizard) = 0;
    // Observers are held weakly: an observer that goes away is dropped.
    virtual void subscribeMe(const std::shared_ptr<IHelpObserver>& anObserver) = 0;
};
using HelpWindowRef = std::shared_ptr<IHelpWindow>;
