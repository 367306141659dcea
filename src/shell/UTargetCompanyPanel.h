#pragma once

#include "shell/UHtmlPanel.h"

// The active dispatch's target company. Its view shows no page yet; it answers the view's
// picture requests and does the panel's part in the main window.
class UTargetCompanyPanel : public UHtmlPanel {
    Q_OBJECT
public:
    explicit UTargetCompanyPanel(QWidget* parent = nullptr);

    void Create(const ObjectRef& model, const QString& caption) override;

    static void registerControl();

private:
    std::weak_ptr<IObject> m_model;
};
