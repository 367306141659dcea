#pragma once

#include "core/GVariant.h"

#include <QString>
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

    // The writing advice. A failing check's advice page is shown while its box
    // is the control in use, and the box's normal help again once its checks
    // pass. The box is the one whose check is running (GCheckContext), else the
    // control in use.
    virtual void showAdvice(const QString& pageUrl) { (void)pageUrl; }
    virtual void clearAdvice() {}
    // The control of the wizard's page that the person is working in.
    virtual void setControlInUse(QWidget* control) { (void)control; }
};
using HelpWindowRef = std::shared_ptr<IHelpWindow>;
