#pragma once

#include "core/IValuePresenter.h"
#include "shell/IController.h"
#include "shell/IDynamicUserControl.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class CAppModel;
class CDispatchesModel;
class CMap;
class IAppView;
class ResumeCombo;
class TaskPanel;
class TaskPanelItem;

// The task panel on the left of the classic main window: the edition's groups
// of links, each running the command of its id, the résumé combo box, and the
// items kept enabled or visible by the state of the career log and the active
// dispatch.
class UTaskBarPresenter : public QWidget, public IController, public IDynamicUserControl {
    Q_OBJECT
public:
    explicit UTaskBarPresenter(QWidget* parent = nullptr);
    ~UTaskBarPresenter() override;

    // What the main presenter calls (it subscribes this control through presenter()).
    void Create(const ObjectRef& aView);
    void displayThis(const ObjectRef& aModel);
    // The value-presenter face of this control, held by the models it observes.
    std::shared_ptr<IValuePresenter> presenter() const { return m_link; }

    // What the edition calls back while it builds the groups.
    Q_INVOKABLE TaskPanelItem* makeLinkItem(QObject* group, qint32 id);
    Q_INVOKABLE void makeResumeCombo(QObject* group, qint32 id);

    // IController
    void attach(QWidget* Container) override;
    void detach() override {}
    void resize(QWidget* Container) override;
    // IDynamicUserControl
    QWidget* Extender() override { return this; }
    void setParent(QWidget* container) override { QWidget::setParent(container); }

    // Applies the enable and visible rules to the items.
    void GuiUpdate();
    TaskPanel* tasks() const { return m_tasks; }
    ResumeCombo* resumeCombo() const { return m_resumeCombo; }
    bool initialised() const { return m_initialised; }

    // Registers this control under "Pondril.UTaskBarPresenter" (once).
    static void registerControl();
    // The icon of a group or item by its id.
    static QIcon iconFor(qint32 id);

private:
    class Link;
    void initTaskPanel();
    void taskPanel_ItemClick(TaskPanelItem* item);
    void ResumeCombo_OnItemClick(const QString& name);
    void observeDispatches(CDispatchesModel* dispatches);
    // The name of the dispatch that is open, "" when none is.
    QString openDispatchName() const;

    std::shared_ptr<IValuePresenter> m_link;
    Link* m_linkImpl;
    std::weak_ptr<IObject> m_view;
    std::weak_ptr<CAppModel> m_model;
    QPointer<CDispatchesModel> m_dispatches;
    std::shared_ptr<CMap> m_actions;
    TaskPanel* m_tasks;
    ResumeCombo* m_resumeCombo = nullptr;
    bool m_initialised = false;
};
