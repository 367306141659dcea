#pragma once

#include "controls/CWindowPosition.h"
#include "core/IValuePresenter.h"
#include "shell/IAppPresenter.h"
#include "shell/IAppViewObserver.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>

class CAppModel;
class CPanels;
class IAppView;
class CDispatchesModel;
class IPanel;
class IValueModel;
class QWidget;
class UTaskBarPresenter;

// Builds the classic main window (caption, icon, task panel, every panel, the
// toolbar presenter, the start page, the saved placement) and relays view-state
// changes to the panels.
class CAppPresenter : public IAppPresenter,
                      public IValuePresenter,
                      public IAppViewObserver,
                      public std::enable_shared_from_this<CAppPresenter> {
public:
    CAppPresenter();
    ~CAppPresenter() override;

    // IValuePresenter
    void Create(const ObjectRef& aView) override;
    void displayThis(const ObjectRef& aModel) override;
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override {}

    // IAppViewObserver
    void viewStateChanged(qint32 oldState, qint32 newState) override;

    // IAppPresenter
    void shutdown() override;
    qint32 State() override;
    void setState(qint32 value) override;
    void setStatusBarMessage(const QString& text) override;
    std::shared_ptr<CPanelsPresenter> StatePanelPresenter() override { return m_panelsPresenter; }
    bool FullScreenMode() override;
    void setFullScreenMode(bool value) override;
    ObjectRef CoverLetterPresenter() override { return m_coverLetterPresenter; }
    void setCoverLetterPresenter(const ObjectRef& value) override { m_coverLetterPresenter = value; }
    ObjectRef ResumePresenter() override { return m_resumePresenter; }
    void setResumePresenter(const ObjectRef& value) override { m_resumePresenter = value; }
    std::shared_ptr<CPanelsPresenter> PanelsPresenter() override { return m_panelsPresenter; }
    void setPopupMessage(const QString& text) override;

    // What the classic main window asks of its presenter.
    bool queryUnload();
    void resizeActivePanel(QWidget* container);
    void resizeTaskPanel(QWidget* container);
    void savePosition(QWidget* rView);
    void setPosition(QWidget* rView);

    std::shared_ptr<IAppView> View() const { return m_view; }
    UTaskBarPresenter* TaskPanel() const { return m_taskPanel; }

    // Lets queued window messages run between the build steps; tests replace it.
    static void setYield(std::function<void()> yield);

protected:
    // Keeps and observes the model root and tells of each of the five dispatch events.
    std::shared_ptr<CAppModel> keepModel(const ObjectRef& aModel, const std::function<void()>& onDispatchEvent);
    // The start page, then the window at its saved place.
    void showStartPage();
    void setCaption();
    // The panels of the window, one per view state.
    virtual std::shared_ptr<CPanels> makePanels(const std::shared_ptr<CAppModel>& model);
    // The panels presenter over those panels, attaching them to the panels container.
    void makePanelsPresenter(const std::shared_ptr<CAppModel>& model);
    void makePanel(CPanels& panels, qint32 state, const QString& progId, const QString& name, bool visible,
                   const ObjectRef& model, qint32 captionId,
                   const std::function<void(QWidget*)>& extra = nullptr);
    void yield();

    std::shared_ptr<IAppView> m_view;
    std::weak_ptr<CAppModel> m_model;
    std::shared_ptr<CDispatchesModel> m_dispatches;
    QList<QMetaObject::Connection> m_dispatchConnections;
    UTaskBarPresenter* m_taskPanel = nullptr;
    std::shared_ptr<CPanelsPresenter> m_panelsPresenter;
    std::shared_ptr<IValuePresenter> m_toolbarPresenter;
    CWindowPosition m_position;
    ObjectRef m_coverLetterPresenter;
    ObjectRef m_resumePresenter;
    // The classic window's caption names the open dispatch while the editor shows.
    bool m_captionFollowsPanels = false;
};
