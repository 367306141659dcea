#pragma once

#include "model/careerdata/IWizardController.h"
#include "wizard/IWizardPage.h"

#include <QPointer>
#include <QString>
#include <memory>

class CVRestrictedTextbox;
class IHelpWindow;
class QWidget;

// A page of the demonstration wizard: a few labelled boxes on the wizard's
// background, each box tagged with its help topic.
class DemoPage : public IWizardPage {
public:
    DemoPage(QString title, int helpTopic, bool withProfile);
    ~DemoPage() override;

    void beforePageShow(CWizard*, int) override {}
    void afterPageShow(CWizard*) override {}
    bool beforePageHide(CWizard*, int) override { return true; }
    void Create(const std::shared_ptr<IWizardController>& rController) override { m_controller = rController; }
    void updateController() override {}
    QString Title() const override { return m_title; }
    QWidget* Form() override;

private:
    QString m_title;
    int m_helpTopic;
    bool m_withProfile;
    std::weak_ptr<IWizardController> m_controller;
    QPointer<QWidget> m_form;
    std::unique_ptr<CVRestrictedTextbox> m_profile;
};

// Drives the frame as every controller of the program does: captions, help
// window, pages, help topic of the focused control, and closing.
class DemoController : public IWizardController, public std::enable_shared_from_this<DemoController> {
public:
    // Makes the frame, its help window and its two pages.
    void setUp();
    void startWizard() override;
    void onRequestHelp() override;
    void updateHelp(int helpTopic) override;
    bool OnCancel() override;
    std::shared_ptr<CWizard> WizardContainer() const override { return m_wizard; }
    std::shared_ptr<IHelpWindow> HelpWindow() const override { return m_help; }
    qintptr hWndWizard() const override { return m_hWnd; }
    void onTerminate() override;
    void onUpdateTimer() override;

    int cancels = 0;
    int terminations = 0;

private:
    std::shared_ptr<CWizard> m_wizard;
    std::shared_ptr<IHelpWindow> m_help;
    qintptr m_hWnd = 0;
};
