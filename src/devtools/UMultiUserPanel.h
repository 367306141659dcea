#pragma once

#include "core/IValuePresenter.h"
#include "shell/IDynamicUserControl.h"
#include "shell/IPanel.h"
#include "shell/IView.h"

#include <QWidget>
#include <memory>

class CPersonalInfoComposite;
class QListWidget;
class QPushButton;
class UCareerLogPanel;

// A developer panel over several users' career logs: lists the folders of the
// multiple-career-log folder, makes the clicked one the active career log,
// shows it in an embedded career-log panel and opens the batch generator on it.
class UMultiUserPanel : public QWidget,
                        public IPanel,
                        public IDynamicUserControl,
                        public IValuePresenter,
                        public IView {
    Q_OBJECT
public:
    explicit UMultiUserPanel(QWidget* parent = nullptr);
    ~UMultiUserPanel() override;

    // IPanel
    float Width() override;
    void Create(const ObjectRef& model, const QString& caption) override;
    void attach(QWidget* container) override;
    void detach() override;
    void resize(QWidget* container) override;
    bool isEditor() override { return false; }
    QWidget* TxText() override { return nullptr; }
    ObjectRef TxTextFormat() override { return nullptr; }
    bool isDBView() override { return false; }
    bool isDBSearchView() override { return false; }
    void Display() override;
    bool visible() override { return isVisible(); }
    void subscribe(IPanelObserver*) override {}

    // IDynamicUserControl
    QWidget* Extender() override { return this; }
    void setParent(QWidget* container) override { QWidget::setParent(container); }

    // IValuePresenter
    void Create(const ObjectRef& aView) override;
    void displayThis(const ObjectRef& aModel) override;
    void beforeChange(IValueModel& sender) override;
    void Changed(IValueModel& sender) override;

    // IView
    void Create(const ObjectRef& presenter, const ObjectRef& model) override;

    // What a click on a line of the list does.
    void switchTo(const QString& folderName);
    // What "PuntaPala" does: the generator window, on the active career log.
    QWidget* openPuntaPala();

    QListWidget* lstCareerLogs() const { return m_lstCareerLogs; }
    UCareerLogPanel* currentCareerLog() const { return m_currentCareerLog; }
    std::shared_ptr<CPersonalInfoComposite> model() const { return m_model; }

    static void registerControl();

private:
    void loadList();

    QListWidget* m_lstCareerLogs;
    QPushButton* m_cmdPuntaPala;
    QWidget* m_picture1;
    UCareerLogPanel* m_currentCareerLog;
    std::shared_ptr<CPersonalInfoComposite> m_model;
    std::shared_ptr<IValuePresenter> m_presenter;
};
