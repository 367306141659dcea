#pragma once

#include "controls/IAction.h"
#include "shell/UHtmlPanel.h"

#include <QPointer>

class QNetworkAccessManager;

// The help panel of the ribbon window: the online help page, loaded again at every
// showing, with its web links and the support-report link routed.
class URemoteHelpPanel : public UHtmlPanel {
    Q_OBJECT
public:
    explicit URemoteHelpPanel(QWidget* parent = nullptr);

    void Create(const ObjectRef& model, const QString& caption) override;
    void displayThis(const ObjectRef& model);
    void Display() override {}
    // Loads the help address into the view: a web page only over http or https; anything
    // else shows the program's own help page.
    void Refresh();
    QString HelpUrl() const;

    static void registerControl();

protected:
    void afterAttach() override { Refresh(); }

private:
    std::weak_ptr<IObject> m_model;
    QNetworkAccessManager* m_network = nullptr;
};

// The ribbon's help command: the help view state, then the help page loaded again.
class CRemoteHelpDisplayer : public IAction {
public:
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

private:
    std::shared_ptr<IAction> m_stateChanger;
    QPointer<URemoteHelpPanel> m_panel;
};
