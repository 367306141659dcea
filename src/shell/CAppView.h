#pragma once

#include "shell/IAppView.h"
#include "shell/IView.h"
#include "controls/IWindowRoot.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class CAppPresenter;
class CAppViewObservers;
class CPaneCycler;
class CViewState;
class CVisualStylesEnabler;
class CWindowTree;
class PopupNotice;
class QLabel;
class QTimer;

// The classic main window: a toolbar strip on top, the task panel on the left,
// the panels container beside it and a status bar whose text clears itself.
// A passive view: its presenter fills it.
class CAppView : public QMainWindow, public IAppView, public IView, public IWindowRoot {
    Q_OBJECT
public:
    explicit CAppView(QWidget* parent = nullptr);
    ~CAppView() override;

    // IView
    void Create(const ObjectRef& presenter, const ObjectRef& model) override;

    // IAppView
    void addWindowLeaf(const std::shared_ptr<IWindowLeaf>& rLeaf) override;
    void coverMeWith(QWidget* window) override;
    void displayWindowLeaf(const std::shared_ptr<IWindowLeaf>& rLeaf) override;
    void displayWindowLeafs() override;
    void setWindowTree(const QList<std::shared_ptr<IWindowLeaf>>& leaves, const QString& Source) override;
    qint32 State() override;
    void setState(qint32 value) override;
    qint32 ViewMode() override { return m_viewMode; }
    void setViewMode(qint32 value) override;
    QString Caption() override { return windowTitle(); }
    void setCaption(const QString& value) override { setWindowTitle(value); }
    IView* IViewInterface() override { return this; }
    void subscribeMe(const std::shared_ptr<IAppViewObserver>& observer) override;
    void setStatusMessage(const QString& text) override;
    void setPopupMessage(const QString& text) override;
    QWidget* AddControl(const QString& TypeName, const QString& Name) override;
    QWidget* panelsContainer() override { return m_panelsContainer; }
    QWidget* controlPanelContainer() override { return m_controlPanelContainer; }
    void setAppIcon(const QIcon& icon) override;
    void Display() override;
    QObject* toolbarIcons() override { return nullptr; }
    IPanel* Panel(const QString& PanelName) override;
    QWidget* Toolbars() override { return m_toolbarsContainer; }
    QWidget* ResumeCombo() override { return nullptr; }

    // IWindowRoot
    void addedToTree(CWindowTree&) override {}
    void activateYourself(CWindowTree& Sender) override;
    void deactivateYourself(CWindowTree& Sender) override;
    // True while a wizard's window keeps the main window waiting.
    bool Deactivated() const { return m_deactivated; }
    QWidget* RootWindow() override { return this; }

    QString statusMessage() const;
    // F6 and Shift+F6 between the toolbar or ribbon, the task panel and the panel shown.
    CPaneCycler* panes() const { return m_panes; }
    PopupNotice* popup() const { return m_popup; }
    QTimer* cleanupMessages() const { return m_cleanupMessages; }
    // Empties the status text (the clean-up timer's tick).
    void cleanupMessages_Timer();
    // Places the containers for the window's size and view mode.
    virtual void layoutContainers();

protected:
    QWidget* clientArea() const { return m_client; }
    QWidget* toolbarsArea() const { return m_toolbarsContainer; }
    QWidget* taskPanelArea() const { return m_controlPanelContainer; }
    std::shared_ptr<CAppPresenter> presenter() const { return m_presenter.lock(); }

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab follows the panes in reading order, whatever order their controls were made in.
    bool focusNextPrevChild(bool next) override;

private:
    bool queryUnload();
    void unload();
    // The panel in front in the panels container.
    QWidget* shownPanel() const;
    // After a new dispatch, its document takes the keyboard once the editor shows it.
    void typeInNewDocument(bool panelChanged);

    std::weak_ptr<CAppPresenter> m_presenter;
    std::weak_ptr<IObject> m_model;
    std::unique_ptr<CViewState> m_viewState;
    std::unique_ptr<CAppViewObservers> m_observers;
    std::shared_ptr<CWindowTree> m_windowTree;
    std::unique_ptr<CVisualStylesEnabler> m_styles;
    qint32 m_viewMode = 0;
    bool m_unloaded = false;
    // The main window's own controls disabled while a wizard's window shows
    // (its owned windows stay usable).
    QList<QPointer<QWidget>> m_disabledParts;
    bool m_deactivated = false;
    // Where the keyboard was, and the panel in front, when a wizard's window came.
    QPointer<QWidget> m_focusBeforeWait;
    QPointer<QWidget> m_panelBeforeWait;
    bool m_newDocument = false;

    QWidget* m_client;
    QWidget* m_toolbarsContainer;
    QWidget* m_controlPanelContainer;
    QWidget* m_panelsContainer;
    QLabel* m_messages;
    CPaneCycler* m_panes;
    PopupNotice* m_popup;
    QTimer* m_cleanupMessages;
};
