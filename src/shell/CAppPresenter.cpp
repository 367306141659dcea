/*
 * Builds the main window's contents around a view and a model, then passes requests and state
 * changes between them. Create must come first, since it keeps the view that displayThis needs.
 * displayThis then makes the task panel, the page panels and the toolbar in turn, letting pending
 * events run in between, and shows the window last. Panels are registered under a numeric view
 * state; when the view reports a new state, the panel with that number becomes active and the
 * caption is redone. Public calls run inside guards, and many do nothing while the view or panels
 * are absent.
 */
#include "shell/CAppPresenter.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/CToolbarPresenter.h"
#include "controls/GAppWindow.h"
#include "services/GApp.h"
#include "core/GString.h"
#include "shell/CAppModel.h"
#include "shell/CNullIPanel.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/GDynamicControls.h"
#include "model/careerdata/GVersion.h"
#include "shell/IAppView.h"
#include "shell/IDynamicUserControl.h"
#include "shell/IView.h"
#include "shell/IPanel.h"
#include "model/careerdata/IVersion.h"
#include "widgets/html/CPictureTableLoader.h"
#include "shell/CActionLinkBehaviors.h"
#include "wizard/CBrowserHelpLoader.h"
#include "wizard/CResumeInfoLoader.h"
#include "shell/UBrowserPanel.h"
#include "shell/UCareerLogPanel.h"
#include "shell/UEditorPanel.h"
#include "shell/UMailingLabelPanel.h"
#include "shell/UPlaceholderPanel.h"
#include "shell/UStartHerePanel.h"
#include "shell/UHelpPanel.h"
#include "shell/UResumesPanel.h"
#include "shell/UTabbedOptionsPanel.h"
#include "shell/UTargetCompaniesPanel.h"
#include "shell/UTargetCompanyPanel.h"
#include "shell/UTaskBarPresenter.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace {

// One function shared by all presenters, made on first use; setYield replaces it for the whole
// process.
std::function<void()>& yielder()
{
    static std::function<void()> y = [] { QCoreApplication::processEvents(); };
    return y;
}

// A panel lives as a child of the main window; the registry only points at it.
std::shared_ptr<IPanel> panelRef(IPanel* panel)
{
    // The empty deleter leaves the widget alone when the last reference goes; a normal one would
    // delete an object the window also deletes. Such a reference must not be used after the window
    // is gone.
    return std::shared_ptr<IPanel>(panel, [](IPanel*) {});
}

} // namespace

// Registration comes before displayThis, which asks the view for these controls by their text ids.
CAppPresenter::CAppPresenter()
{
    UStartHerePanel::registerControl();
    UBrowserPanel::registerControl();
    UCareerLogPanel::registerControl();
    UTargetCompanyPanel::registerControl();
    UTargetCompaniesPanel::registerControl();
    UEditorPanel::registerControl();
    UTabbedOptionsPanel::registerControls();
    UHelpPanel::registerControl();
    UResumesPanel::registerControl();
    UMailingLabelPanel::registerControl();
    UPlaceholderPanel::registerPlaceholders();
    UTaskBarPresenter::registerControl();
}

CAppPresenter::~CAppPresenter()
{
    guardedRelease("CAppPresenter.cls", "Class_Terminate", [&] {
        if (m_taskPanel)
            m_taskPanel->detach();
        // The connections use the dispatches model as their context object, not this presenter, so
        // Qt would not drop them when the presenter dies. The model can outlive it, and a later
        // signal would then call setCaption on a destroyed object.
        if (m_dispatches)
            for (const auto& c : m_dispatchConnections)
                QObject::disconnect(c);
        m_panelsPresenter.reset();
        m_view.reset();
    });
}

void CAppPresenter::setYield(std::function<void()> yield) { yielder() = std::move(yield); }

void CAppPresenter::yield()
{
    // An empty function turns yielding off.
    if (yielder())
        yielder()();
}

void CAppPresenter::Create(const ObjectRef& aView)
{
    guarded("CAppPresenter.cls", "IValuePresenter_Create", [&] {
        // Gives null both for no object and for an object that is not an IAppView; either way
        // error 13 is raised before anything is subscribed.
        m_view = std::dynamic_pointer_cast<IAppView>(aView);
        if (!m_view)
            raiseError(13, QStringLiteral("CAppPresenter"), QStringLiteral("Type mismatch"));
        // shared_from_this needs the presenter to be held by a shared_ptr already, so this cannot
        // move into the constructor.
        m_view->subscribeMe(shared_from_this());
    });
}

void CAppPresenter::displayThis(const ObjectRef& aModel)
{
    guarded("CAppPresenter.cls", "IValuePresenter_displayThis", [&] {
        // Comes first because it checks the model and the view and sets m_dispatches, which
        // setCaption reads. If it raises, nothing below runs.
        const auto model = keepModel(aModel, [this] { setCaption(); });
        m_captionFollowsPanels = true;

        m_view->IViewInterface()->Create(shared_from_this(), aModel);
        setCaption();
        m_view->setAppIcon(QIcon(QStringLiteral(":/ICON/199.png")));
        // Lets the window handle waiting events during the long build. Handlers can therefore run
        // while later parts are still missing, which is why methods such as viewStateChanged and
        // resizeTaskPanel test their pointers.
        yield();

        m_taskPanel = qobject_cast<UTaskBarPresenter*>(
            m_view->AddControl(QStringLiteral("Pondril.UTaskBarPresenter"), QStringLiteral("m_rTaskPanel")));
        // A missing control or one of another class gives null here; the task panel is then left
        // out and the rest is still built.
        if (m_taskPanel) {
            m_taskPanel->Create(m_view);
            m_taskPanel->displayThis(aModel);
            m_taskPanel->attach(m_view->controlPanelContainer());
        }
        yield();

        makePanelsPresenter(model);
        yield();

        auto toolbar = std::make_shared<CToolbarPresenter>();
        m_toolbarPresenter = toolbar;
        toolbar->Create(m_view);
        toolbar->displayThis(aModel);
        yield();

        // Kept last: choosing the start state needs the panels to be registered, and the window
        // should appear only when complete.
        showStartPage();
    });
}

std::shared_ptr<CAppModel> CAppPresenter::keepModel(const ObjectRef& aModel, const std::function<void()>& onDispatchEvent)
{
    const auto model = std::dynamic_pointer_cast<CAppModel>(aModel);
    // A null model, an object of another class and a call before Create all end in error 91.
    if (!model || !m_view)
        raiseError(91, QStringLiteral("CAppPresenter"), QStringLiteral("Object variable not set"));
    m_model = model;
    model->subscribeMe(shared_from_this());
    m_dispatches = model->Dispatches();
    // Null when the model could not make its dispatches; the presenter then works without these
    // events.
    if (m_dispatches) {
        auto* d = m_dispatches.get();
        m_dispatchConnections = {
            QObject::connect(d, &CDispatchesModel::Created, d, onDispatchEvent),
            QObject::connect(d, &CDispatchesModel::ExternalChange, d, onDispatchEvent),
            QObject::connect(d, &CDispatchesModel::Opened, d, onDispatchEvent),
            QObject::connect(d, &CDispatchesModel::SavedAs, d, onDispatchEvent),
            QObject::connect(d, &CDispatchesModel::Terminated, d, onDispatchEvent),
        };
    }
    return model;
}

void CAppPresenter::showStartPage()
{
    // State, then position, then Display: the window is placed before it is shown, so it does not
    // jump on screen.
    m_view->setState(6);
    yield();
    m_position = GApp::readWindowPosition();
    // The view is an interface and need not be a widget; one that is not is shown without being
    // moved.
    if (auto* window = dynamic_cast<QWidget*>(m_view.get()))
        m_position.setPos(window);
    m_view->Display();
}

void CAppPresenter::makePanelsPresenter(const std::shared_ptr<CAppModel>& model)
{
    m_panelsPresenter = std::make_shared<CPanelsPresenter>();
    // Both handlers are connected before Create and displayThis, so a request to attach or detach
    // a panel made during those calls is not missed.
    m_panelsPresenter->attachToContainer.connect([this](const std::shared_ptr<IPanel>& panel) {
        if (panel && m_view)
            panel->attach(m_view->panelsContainer());
    });
    m_panelsPresenter->detachFromContainer.connect([](const std::shared_ptr<IPanel>& panel) {
        if (panel)
            panel->detach();
    });
    m_panelsPresenter->Create(makePanels(model));
    m_panelsPresenter->displayThis(model);
}

void CAppPresenter::setCaption()
{
    guarded("CAppPresenter", "setCaption", [&] {
        const auto version = GVersion::Current();
        // The open dispatch is named while its documents show in the editor (panel 24);
        // the other panels are the program's own.
        const bool editing = m_view && m_view->State() == 24;
        // Falls back to an empty name in three cases: another panel is showing, there is no
        // dispatches model, or no dispatch is open. At state 24 with an open dispatch its Name()
        // is used; at state 6 it is not, even if one is open.
        const QString name = editing && m_dispatches && m_dispatches->Active() ? m_dispatches->Active()->Name() : QString();
        if (version && m_view)
            m_view->setCaption(version->AppCaption(name));
    });
}

void CAppPresenter::makePanel(CPanels& panels, qint32 state, const QString& progId, const QString& name,
                              bool visible, const ObjectRef& model, qint32 captionId,
                              const std::function<void(QWidget*)>& extra)
{
    // Each panel has its own guard, so one that fails is left out of the registry while the others
    // are still made.
    guarded("CAppPresenter", "makePanel", [&] {
        QWidget* control = m_view->AddControl(progId, name);
        // A cast across to an interface the widget class may also implement; a null control gives
        // null too and raises the same error.
        auto* panel = dynamic_cast<IPanel*>(control);
        if (!panel)
            raiseError(13, QStringLiteral("CAppPresenter"), QStringLiteral("Not a panel: ") + progId);
        if (auto* dynamic = dynamic_cast<IDynamicUserControl*>(control))
            dynamic->setParent(m_view->panelsContainer());
        control->setVisible(visible);
        // Runs before the panel's Create, so a browser panel already has its loader and link
        // behaviours when it receives its model.
        if (extra)
            extra(control);
        panel->Create(model, GString::rcString(captionId));
        // Added only after Create succeeds, so a panel that threw halfway is never registered and
        // cannot be made active through this registry.
        panels.Add(state, panelRef(panel));
        yield();
    });
}

std::shared_ptr<CPanels> CAppPresenter::makePanels(const std::shared_ptr<CAppModel>& model)
{
    auto panels = std::make_shared<CPanels>();
    guarded("CAppPresenter", "makePanels", [&] {
        // The registry's events stay off while it is being filled and come back on after the last
        // panel is added.
        panels->setRaiseEvents(false);
        yield();
        const auto version = GVersion::Current();
        const ObjectRef root = model;
        const ObjectRef careerLog = ObjectRef(model->careerLog());
        const ObjectRef dispatches = ObjectRef(model->Dispatches());
        makePanel(*panels, 6, QStringLiteral("Pondril.UStartHerePanel"), QStringLiteral("StartHerePanel"), true,
                  root, 40350);
        makePanel(*panels, 7, QStringLiteral("Pondril.UBrowserPanel"), QStringLiteral("BrowserHelpPanel"), false,
                  careerLog, 5001, [](QWidget* control) {
                      if (auto* browser = qobject_cast<UBrowserPanel*>(control))
                      {
                          browser->setLoader(std::make_shared<CBrowserHelpLoader>());
                          browser->addBehavior(QStringLiteral("code:debugInfo"), std::make_shared<CDebugInfoBehavior>());
                      }
                  });
        // The same control class as panel 7; only the loader, the name and the caption make it a
        // different page.
        makePanel(*panels, 29, QStringLiteral("Pondril.UBrowserPanel"), QStringLiteral("ResumeInfoPanel"), false,
                  careerLog, 8427, [](QWidget* control) {
                      if (auto* browser = qobject_cast<UBrowserPanel*>(control))
                          browser->setLoader(std::make_shared<CResumeInfoLoader>());
                  });
        makePanel(*panels, 17, QStringLiteral("Pondril.UCareerLogPanel"), QStringLiteral("CareerLogPanel"), false,
                  careerLog, 40057);
        makePanel(*panels, 18, QStringLiteral("Pondril.UResumesPanel"), QStringLiteral("ResumesPanel"), false,
                  dispatches, 8419);
        makePanel(*panels, 19, QStringLiteral("Pondril.UMailingLabelPanel"), QStringLiteral("MailingLabelPanel"),
                  false, root, 40034);
        makePanel(*panels, 20, QStringLiteral("Pondril.UTargetCompaniesPanel"),
                  QStringLiteral("TargetCompaniesPanel"), false, dispatches, 8423);
        makePanel(*panels, 21, QStringLiteral("Pondril.UTargetCompanyPanel"), QStringLiteral("TargetCompanyPanel"),
                  false, dispatches, 40065);
        makePanel(*panels, 24, QStringLiteral("Pondril.UEditorPanel"), QStringLiteral("EditorPanel"), false,
                  dispatches, 8420);
        makePanel(*panels, 27, version ? version->OptionsPanelClassName() : QString(),
                  QStringLiteral("PreferencesPanel"), false, root, 40019);
        // State 25 has a panel only when the version asks for one.
        if (version && version->HasOnlineDegreeState())
            makePanel(*panels, 25, QStringLiteral("Pondril.UBrowserPanel"), QStringLiteral("OnlineDegreePanel"),
                      false, careerLog, 40910);
        // Unlike the other entries, this object is really owned by the registry's pointer, as no
        // window holds it.
        panels->Add(0, std::make_shared<CNullIPanel>());
        // Reached even after a panel failed, because makePanel catches its own errors.
        panels->setRaiseEvents(true);
    });
    // Outside the guard, so the caller gets a registry in any case, perhaps with panels missing.
    return panels;
}

void CAppPresenter::viewStateChanged(qint32, qint32 newState)
{
    guarded("CAppPresenter", "IAppViewObserver_viewStateChanged", [&] {
        // The view can change state before the panels exist; then only the caption may follow.
        if (m_panelsPresenter)
            m_panelsPresenter->Panels()->setActive(newState);
        if (m_captionFollowsPanels)
            setCaption();
    });
}

void CAppPresenter::shutdown()
{
    guarded("CAppPresenter", "IAppPresenter_shutdown", [&] {
        // Closes the window rather than deleting it, so its close event runs and may still refuse.
        if (auto* window = dynamic_cast<QWidget*>(m_view.get()))
            window->close();
    });
}

qint32 CAppPresenter::State()
{
    return guarded("CAppPresenter", "IAppPresenter_State", 0, [&] { return m_view ? m_view->State() : 0; });
}

void CAppPresenter::setState(qint32 value)
{
    guarded("CAppPresenter", "IAppPresenter_State", [&] {
        if (m_view)
            m_view->setState(value);
    });
}

void CAppPresenter::setStatusBarMessage(const QString& text)
{
    guarded("CAppPresenter", "IAppPresenter_statusBarMessage", [&] {
        if (m_view)
            m_view->setStatusMessage(text);
    });
}

void CAppPresenter::setPopupMessage(const QString& text)
{
    guarded("CAppPresenter", "IAppPresenter_popupMessage", [&] {
        if (m_view)
            m_view->setPopupMessage(text);
    });
}

bool CAppPresenter::FullScreenMode()
{
    // View mode 1 is full screen; without a view, or on an error, the answer is false.
    return guarded("CAppPresenter", "IAppPresenter_FullScreenMode", false,
                   [&] { return m_view && m_view->ViewMode() == 1; });
}

void CAppPresenter::setFullScreenMode(bool value)
{
    guarded("CAppPresenter", "IAppPresenter_FullScreenMode", [&] {
        if (!m_view)
            return;
        if (value) {
            m_view->setViewMode(1);
            // The message appears only on entering full screen, not on leaving it.
            setPopupMessage(GString::rcString(7909));
        } else {
            m_view->setViewMode(0);
        }
    });
}

bool CAppPresenter::queryUnload()
{
    // The fallback is false, so an error while closing the dispatch also keeps the window open.
    // Without a dispatches model there is nothing to ask and the answer is true.
    return guarded("CAppPresenter", "queryUnload", false, [&] {
        // "Cancelar" on the save question, or a save that failed, keeps the window open.
        return !m_dispatches || m_dispatches->closeIfOpenDispatch();
    });
}

void CAppPresenter::resizeActivePanel(QWidget* container)
{
    guarded("CAppPresenter", "resizeActivePanel", [&] {
        // Both checks are needed: layout can happen before the panels are made and before one of
        // them is active.
        if (m_panelsPresenter && m_panelsPresenter->Panels()->Active())
            m_panelsPresenter->Panels()->Active()->resize(container);
    });
}

void CAppPresenter::resizeTaskPanel(QWidget* container)
{
    guarded("CAppPresenter", "resizeTaskPanel", [&] {
        if (m_taskPanel)
            m_taskPanel->resize(container);
    });
}

void CAppPresenter::savePosition(QWidget* rView)
{
    // Uses the same m_position that showStartPage reads at the start and setPosition applies.
    guarded("CAppPresenter", "savePosition", [&] { m_position.getPos(rView); });
}

void CAppPresenter::setPosition(QWidget* rView)
{
    guarded("CAppPresenter", "setPosition", [&] { m_position.setPos(rView); });
}
