/*
 * Fills the ribbon and its menu, refreshes the résumé combo and turns clicks into commands. Create
 * must supply the view before displayThis, which sets up the combo first because the ribbon then
 * takes it in as one of its items. A clicked id goes to execute, which runs the version's action
 * for it or may fall back to the start page. New and saved dispatches and changes of the model
 * lead to guiUpdate.
 */
#include "shell/CRibbonBarPresenter.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/GAppParts.h"
#include "widgets/commandbars/RibbonBar.h"
#include "widgets/common/ResumeCombo.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "shell/CAppModel.h"
#include "shell/GAppViewController.h"
#include "shell/IAppPresenter.h"
#include "shell/IAppView.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The ribbon's pictures, from the desktop's icon theme.
QIcon iconFor(int id)
{
    // An id not listed, such as 8950, gets a null icon, and its button is made without a picture.
    // fromTheme also gives a null icon when the theme lacks the name.
    switch (id) {
    case 8410: return QIcon::fromTheme(QStringLiteral("go-home"));
    case 8411: return QIcon::fromTheme(QStringLiteral("help-browser"));
    case 8459: return QIcon::fromTheme(QStringLiteral("mail-message-new"));
    case 8416: return QIcon::fromTheme(QStringLiteral("x-office-address-book"));
    case 8414: return QIcon::fromTheme(QStringLiteral("preferences-system"));
    case 8960: return QIcon::fromTheme(QStringLiteral("dialog-information"));
    case 8957: return QIcon::fromTheme(QStringLiteral("x-office-document"));
    case 8958: return QIcon::fromTheme(QStringLiteral("text-x-generic"));
    case 8955: return QIcon::fromTheme(QStringLiteral("application-exit"));
    default: return QIcon();
    }
}

// A command's id is also the number of its caption, so one id gives a button its text, its icon
// and its action.
QString text(int id) { return GString::rcString(id); }

} // namespace

CRibbonBarPresenter::~CRibbonBarPresenter()
{
    // The handlers capture this, but their context objects are the dispatches model and the
    // widgets, which can outlive the presenter. Qt would not cut these connections by itself.
    for (const auto& c : m_connections)
        QObject::disconnect(c);
}

void CRibbonBarPresenter::Create(const ObjectRef& aView)
{
    // A view of another type gives null; both init methods then return early, leaving no combo and
    // no ribbon.
    guarded("CRibbonBarPresenter", "IValuePresenter_Create", [&] { m_view = std::dynamic_pointer_cast<IAppView>(aView); });
}

void CRibbonBarPresenter::displayThis(const ObjectRef& aModel)
{
    guarded("CRibbonBarPresenter", "IValuePresenter_displayThis", [&] {
        const auto model = std::dynamic_pointer_cast<CAppModel>(aModel);
        m_model = model;
        if (model && model->Dispatches()) {
            auto* d = model->Dispatches().get();
            const auto update = [this] { guiUpdate(); };
            // This assigns the list, while the init methods append to it, so it has to come before
            // them.
            m_connections = {QObject::connect(d, &CDispatchesModel::Created, d, update),
                             QObject::connect(d, &CDispatchesModel::SavedAs, d, update)};
        }
        initResumeCombo();
        initRibbonBar();
        guiUpdate();
    });
}

void CRibbonBarPresenter::Changed(IValueModel&)
{
    // m_initialized is set near the end of initRibbonBar, so earlier changes are ignored;
    // displayThis refreshes at its end anyway. Without a ribbon it stays false.
    if (m_initialized)
        guiUpdate();
}

void CRibbonBarPresenter::initResumeCombo()
{
    guarded("CRibbonBarPresenter", "initResumeCombo", [&] {
        m_resumeCombo = m_view ? qobject_cast<ResumeCombo*>(m_view->ResumeCombo()) : nullptr;
        if (!m_resumeCombo)
            return;
        m_resumeCombo->setHintText(text(8498));
        m_resumeCombo->setPromptText(text(8499));
        m_resumeCombo->setFolder(GApp::DispatchPath());
        m_resumeCombo->setFixedWidth(200);
        m_connections << QObject::connect(m_resumeCombo, &ResumeCombo::itemPicked, m_resumeCombo,
                                          [this](const QString& name) {
                                              guarded("CRibbonBarPresenter", "m_rResumeCombo_OnItemClick", [&] {
                                                  const auto model = m_model.lock();
                                                  // The editor's state 24 is set only after the picked
                                                  // dispatch has become the active one. If that fails,
                                                  // the current panel stays in view.
                                                  if (!model || !model->Dispatches()
                                                      || !model->Dispatches()->setActive(name))
                                                      return;
                                                  if (const auto presenter = GAppParts::presenter())
                                                      presenter->setState(24);
                                              });
                                          });
    });
}

void CRibbonBarPresenter::initRibbonBar()
{
    guarded("CRibbonBarPresenter", "initRibbonBar", [&] {
        m_ribbon = m_view ? qobject_cast<RibbonBar*>(m_view->Toolbars()) : nullptr;
        if (!m_ribbon)
            return;
        m_connections << QObject::connect(m_ribbon, &RibbonBar::Execute, m_ribbon, [this](int id) { execute(id); });
        const auto version = GVersion::Current();
        // Kept for execute. Without a version it is null, and each click takes the fallback there.
        m_actions = version ? version->Actions() : nullptr;

        const int start = m_ribbon->addTab(text(8400));
        const int resumes = m_ribbon->addTab(text(8402));
        QWidget* group = m_ribbon->addGroup(start, text(8463), 8463);
        m_ribbon->addButton(group, 8410, text(8410), iconFor(8410), text(18410));
        m_ribbon->addButton(group, 8411, text(8411), iconFor(8411));
        // The support button depends on the version, and without a version it is left out.
        if (version && version->HasSupportButton())
            m_ribbon->addButton(group, 8459, text(8459), iconFor(8459));
        // This group and the two after it hold a single button each, so the new group is passed
        // straight on.
        m_ribbon->addButton(m_ribbon->addGroup(start, text(8465), 8465), 8416, text(8416), iconFor(8416));
        m_ribbon->addButton(m_ribbon->addGroup(start, text(8464), 8464), 8414, text(8414), iconFor(8414));
        m_ribbon->addButton(m_ribbon->addGroup(start, text(8471), 8471), 8960, text(8960), iconFor(8960));

        group = m_ribbon->addGroup(resumes, text(8466), 8466);
        m_ribbon->addButton(group, 8957, text(8957), iconFor(8957));
        m_ribbon->addButton(group, 8958, text(8958), iconFor(8958));
        group = m_ribbon->addGroup(resumes, text(8467), 8467);
        m_ribbon->addLabel(group, 8959, text(8959));
        // Depends on initResumeCombo having run; without a combo the group shows just its label.
        if (m_resumeCombo)
            m_ribbon->addCustom(group, 8499, m_resumeCombo);

        for (int id : {8950, 8952})
            m_ribbon->addMenuButton(id, text(id), iconFor(id));
        m_ribbon->addMenuSeparator();
        // 8957 and 8958 are on the résumés tab as well; the shared id stands for the same command
        // in both places.
        for (int id : {8957, 8958, 8953, 8954})
            m_ribbon->addMenuButton(id, text(id), iconFor(id));
        m_ribbon->addMenuSeparator();
        m_ribbon->addMenuButton(8955, text(8955), iconFor(8955));
        m_initialized = true;
        m_ribbon->statusPane()->show();
    });
}

void CRibbonBarPresenter::setStatusBarMessage(const QString& message)
{
    guarded("CRibbonBarPresenter", "statusBarMessage", [&] {
        if (m_ribbon)
            m_ribbon->statusPane()->setText(message);
    });
}

void CRibbonBarPresenter::execute(int id)
{
    guarded("CRibbonBarPresenter", "m_rCommandBar_Execute", [&] {
        // Exists is asked first, so an id that has no action reaches the fallback below instead of
        // runAction.
        if (m_actions && m_actions->Exists(id)) {
            GAppViewController::runAction(m_actions, id);
            return;
        }
        // Ids without a command take the first tab back to the start page.
        try {
            const auto presenter = GAppParts::presenter();
            // The tab is recognised by its caption, string 8400, and not by its index. On the
            // résumés tab an id without a command does nothing, and an error here is dropped
            // before guarded sees it.
            if (presenter && m_ribbon && m_ribbon->tabCaption(m_ribbon->selectedTab()) == text(8400))
                presenter->setState(6);
        } catch (...) {
        }
    });
}

void CRibbonBarPresenter::guiUpdate()
{
    guarded("CRibbonBarPresenter", "GuiUpdate", [&] {
        // Also reached when the view gave no combo, hence the test.
        if (m_resumeCombo)
            m_resumeCombo->refresh();
    });
}
