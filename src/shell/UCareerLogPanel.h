#pragma once

#include "shell/UHtmlPanel.h"

class CPersonalInfoComposite;
class IAction;
class IValuePresenter;

// The whole career log as one page, with an edit link per section; rebuilt on every change
// of the personal information, keeping the place the user scrolled to.
class UCareerLogPanel : public UHtmlPanel {
    Q_OBJECT
public:
    explicit UCareerLogPanel(QWidget* parent = nullptr);
    ~UCareerLogPanel() override;

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);
    // The model changed: rebuild, then the after-change command.
    void Changed();

    const std::shared_ptr<IAction>& AfterWizardAction() const { return m_afterWizardAction; }
    void setAfterWizardAction(std::shared_ptr<IAction> action) { m_afterWizardAction = std::move(action); }
    bool built() const { return m_built; }

    static void registerControl();

protected:
    void afterAttach() override;

private:
    void buildPage();
    void listenToWizards(bool listen);

    std::shared_ptr<CPersonalInfoComposite> m_model;
    std::shared_ptr<IAction> m_afterWizardAction;
    std::shared_ptr<IValuePresenter> m_presenter;
    bool m_ready = false;
    bool m_built = false;
    // The model's wizard events, heard while the panel shows the model.
    int m_wizardId = 0;
    int m_helpId = 0;
};
