/*
 * Puts the ribbon window together and connects it to the model. displayThis keeps the model, hooks
 * the save question and the career log's wizard events, creates the view, then the panels
 * presenter and the ribbon, and shows the start page last. makePanels fills the registry with one
 * panel per state, and updateEditorTabCaption puts the active dispatch's name on the editor's
 * first tab. The destructor uses m_wizardId and m_helpId to undo the career-log connections.
 */
#include "shell/CRibbonAppPresenter.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "controls/GAppWindow.h"
#include "services/GApp.h"
#include "wizard/CResumeInfoLoader.h"
#include "shell/UBrowserPanel.h"
#include "shell/CPanelsPresenter.h"
#include "shell/CAppModel.h"
#include "shell/CNullIPanel.h"
#include "shell/CPanels.h"
#include "shell/CRibbonBarPresenter.h"
#include "shell/GSaveQuestion.h"
#include "shell/GWizardWindows.h"
#include "shell/IAppView.h"
#include "shell/IView.h"
#include "shell/URemoteHelpPanel.h"
#include "shell/UEditorPanel.h"

#include <QIcon>

// Registers the help panel's control ahead of makePanels, which asks for that panel by class name.
CRibbonAppPresenter::CRibbonAppPresenter() { URemoteHelpPanel::registerControl(); }

CRibbonAppPresenter::~CRibbonAppPresenter()
{
    guardedRelease("CRibbonAppPresenter.cls", "Class_Terminate", [&] {
        // The model is locked because it may be gone by now, and then there is nothing left to
        // disconnect.
        if (const auto model = m_model.lock(); model && model->careerLog()) {
            model->careerLog()->beforeRunningWizard.disconnect(m_wizardId);
            model->careerLog()->beforeRedisplayingHelpWindow.disconnect(m_helpId);
        }
        m_ribbonBar.reset();
    });
}

void CRibbonAppPresenter::displayThis(const ObjectRef& aModel)
{
    guarded("CRibbonAppPresenter.cls", "IValuePresenter_displayThis", [&] {
        const auto model = keepModel(aModel, [this] { updateEditorTabCaption(); });
        if (m_dispatches) {
            // The handler captures d, which is also the context object, so Qt drops the connection
            // when d is destroyed. The answer goes back through the GoAhead and Cancel references.
            auto* d = m_dispatches.get();
            // No panel of this window answers the question, so the window asks it itself:
            // closing must not drop the user's changes unasked.
            m_dispatchConnections << QObject::connect(d, &CDispatchesModel::QuerySaveBeforeClose, d,
                                                      [d](CDispatchesModel*, bool& GoAhead, bool& Cancel) {
                                                          guarded("CRibbonAppPresenter", "m_rDispatches_QuerySaveBeforeClose",
                                                                  [&] { GSaveQuestion::answerQuery(d, GoAhead, Cancel); });
                                                      });
        }
        if (const auto careerLog = model->careerLog()) {
            m_wizardId = careerLog->beforeRunningWizard.connect([](const std::shared_ptr<IWizardController>& c) {
                GWizardWindows::placeWizard(c, QStringLiteral("CareerLogPanel.m_rModel_beforeRunningWizard"));
            });
            m_helpId = careerLog->beforeRedisplayingHelpWindow.connect(
                [](const ObjectRef& help) { GWizardWindows::placeHelpWindow(help); });
        }

        // shared_from_this() needs a shared_ptr that already owns the presenter, so displayThis
        // cannot run from a constructor or on a stack object.
        m_view->IViewInterface()->Create(shared_from_this(), aModel);
        updateEditorTabCaption();
        m_view->setAppIcon(QIcon(QStringLiteral(":/ICON/199.png")));
        yield();

        makePanelsPresenter(model);
        yield();

        m_ribbonBar = std::make_shared<CRibbonBarPresenter>();
        // The view must come before the model, because the ribbon presenter's displayThis fetches
        // the combo and the ribbon from it.
        m_ribbonBar->Create(m_view);
        m_ribbonBar->displayThis(aModel);
        // Subscribed once the ribbon has been filled, so a change of the model finds it ready.
        model->subscribeMe(m_ribbonBar);
        yield();
        yield();

        showStartPage();
    });
}

std::shared_ptr<CPanels> CRibbonAppPresenter::makePanels(const std::shared_ptr<CAppModel>& model)
{
    // Made outside the guard, so the return below has a registry even when filling it stops early.
    auto panels = std::make_shared<CPanels>();
    guarded("CRibbonAppPresenter.cls", "makePanels", [&] {
        panels->setRaiseEvents(false);
        yield();
        const auto version = GVersion::Current();
        const ObjectRef root = model;
        makePanel(*panels, 6, QStringLiteral("Pondril.UStartHerePanel"), QStringLiteral("StartHerePanel"), true, root,
                  40350);
        makePanel(*panels, 7, QStringLiteral("Pondril.URemoteHelpPanel"), QStringLiteral("HelpPanel"), true, root, 8411);
        // The editor works on the dispatches model and the browser panels on the career log; the
        // other panels made here get the root model.
        makePanel(*panels, 24, QStringLiteral("Pondril.UEditorPanel"), QStringLiteral("EditorPanel"), false,
                  ObjectRef(model->Dispatches()), 8420);
        // The last argument receives the new control and gives it its loader. State 25 below uses
        // the same class without one.
        makePanel(*panels, 29, QStringLiteral("Pondril.UBrowserPanel"), QStringLiteral("ResumeInfoPanel"), false,
                  ObjectRef(model->careerLog()), 8427, [](QWidget* control) {
                      if (auto* browser = qobject_cast<UBrowserPanel*>(control))
                          browser->setLoader(std::make_shared<CResumeInfoLoader>());
                  });
        makePanel(*panels, 27, version ? version->OptionsPanelClassName() : QString(),
                  QStringLiteral("PreferencesPanel"), false, root, 40019);
        // State 25 is registered only for versions that have it, so code that wants its panel
        // should ask Exists(25) first.
        if (version && version->HasOnlineDegreeState())
            makePanel(*panels, 25, QStringLiteral("Pondril.UBrowserPanel"), QStringLiteral("OnlineDegreePanel"), false,
                      ObjectRef(model->careerLog()), 40910);
        // Registering state 0 makes setting it a real change; a state without a panel would be
        // ignored.
        panels->Add(0, std::make_shared<CNullIPanel>());
        panels->setRaiseEvents(true);
    });
    return panels;
}

void CRibbonAppPresenter::setStatusBarMessage(const QString& text)
{
    guarded("CRibbonAppPresenter", "IAppPresenter_statusBarMessage", [&] {
        // A message that arrives before displayThis has made the ribbon is dropped.
        if (m_ribbonBar)
            m_ribbonBar->setStatusBarMessage(text);
    });
}

void CRibbonAppPresenter::updateEditorTabCaption()
{
    guarded("CRibbonAppPresenter", "updateEditorTabCaption", [&] {
        // Looked up once and kept as a raw pointer. It does not keep the panel alive, so the
        // registry must hold the panel for as long as the pointer is used.
        if (!m_editorPanel && m_panelsPresenter)
            m_editorPanel = m_panelsPresenter->Panels()->Panel(24).get();
        auto* editor = dynamic_cast<UEditorPanel*>(m_editorPanel);
        if (!editor)
            return;
        const CDispatch* active = m_dispatches ? m_dispatches->Active() : nullptr;
        // Without an active dispatch the tab gets an empty caption, so the name of an earlier one
        // does not stay.
        editor->setTabCaption(0, active ? active->Name() : QString());
    });
}
