#pragma once

#include "model/careerdata/IWizardController.h"

#include <QVariantList>
#include <memory>

class CWizard;
class IHelpWindow;

// What every wizard controller does the same way with the step window it runs:
// making it with its help window, bringing it to the front, keeping its window
// handle while it shows, letting the help follow the focus, and closing both
// windows when the run ends. A controller adds its pages, steps and end.
class CWizardControllerBase : public IWizardController {
public:
    void bringToFront();

    // IWizardController
    void beforeUILoad() override;
    void onRequestHelp() override;
    void updateHelp(int helpTopic) override;
    void onUpdateTimer() override;
    std::shared_ptr<CWizard> WizardContainer() const override { return m_wizard; }
    std::shared_ptr<IHelpWindow> HelpWindow() const override { return m_help; }
    qintptr hWndWizard() const override { return m_hWndWizard; }

protected:
    // module: the name errors are reported under.
    explicit CWizardControllerBase(const char* module) : m_module(module) {}
    ~CWizardControllerBase() override = default;

    // A new step window with the decoration text of the string id and picture,
    // placed at the top of the work area, and its help window.
    void makeWizard(int decorationId, qint32 decorationPicture, const std::shared_ptr<IWizardController>& self);
    // Adds the pages of the list (pairs of key and page) and shows the first.
    void startPages(const QVariantList& pages);
    // Hides and unloads the help window and hides the step window.
    void closeWindows();
    // After the help window was shown again on the user's request.
    virtual void helpRedisplayed() {}

    const char* m_module;
    std::shared_ptr<CWizard> m_wizard;
    std::shared_ptr<IHelpWindow> m_help;
    qintptr m_hWndWizard = 0;
};
