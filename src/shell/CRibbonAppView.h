#pragma once

#include "shell/CAppView.h"

class RibbonBar;
class ResumeCombo;

// The main window of the sibling product's small edition: a ribbon over the panels,
// no task panel, and a caption that names the program and its version only.
class CRibbonAppView : public CAppView {
    Q_OBJECT
public:
    explicit CRibbonAppView(QWidget* parent = nullptr);

    void Create(const ObjectRef& presenter, const ObjectRef& model) override;
    void setStatusMessage(const QString&) override {}
    QWidget* controlPanelContainer() override { return nullptr; }
    QWidget* ResumeCombo() override;
    QWidget* Toolbars() override;
    void Display() override;
    void setViewMode(qint32 value) override;
    void layoutContainers() override;

    RibbonBar* ribbon() const { return m_ribbon; }

private:
    RibbonBar* m_ribbon;
    ::ResumeCombo* m_resumeCombo;
};
