#include "shell/UTaskBarPresenter.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "controls/GIconTheme.h"
#include "core/CMap.h"
#include "core/ErrorGuard.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/GAppParts.h"
#include "widgets/commandbars/TaskPanel.h"
#include "widgets/common/ResumeCombo.h"
#include "services/GApp.h"
#include "services/ICompanyDB.h"
#include "core/GString.h"
#include "shell/CAppModel.h"
#include "shell/GAppViewController.h"
#include "shell/GDynamicControls.h"
#include "model/careerdata/GVersion.h"
#include "shell/IAppPresenter.h"
#include "model/careerdata/IVersion.h"

#include <QHash>

// Hears the models for the control while the control lives.
class UTaskBarPresenter::Link : public IValuePresenter {
public:
    explicit Link(UTaskBarPresenter* owner) : m_owner(owner) {}
    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override
    {
        if (m_owner && m_owner->m_initialised)
            m_owner->GuiUpdate();
    }
    QPointer<UTaskBarPresenter> m_owner;
};

UTaskBarPresenter::UTaskBarPresenter(QWidget* parent) : QWidget(parent)
{
    auto link = std::make_shared<Link>(this);
    m_linkImpl = link.get();
    m_link = link;
    m_tasks = new TaskPanel(this);
    m_tasks->setObjectName(QStringLiteral("tasks"));
    connect(m_tasks, &TaskPanel::itemClick, this, [this](TaskPanelItem* item) { taskPanel_ItemClick(item); });
}

UTaskBarPresenter::~UTaskBarPresenter() { m_linkImpl->m_owner = nullptr; }

QIcon UTaskBarPresenter::iconFor(qint32 id)
{
    static const QHash<qint32, const char*> names = {
        {8400, "go-home"},           {8401, "user-info"},               {8402, "emblem-documents"},
        {8405, "dialog-information"}, {8410, "go-next"},                {8411, "help-browser"},
        {8413, "accessories-dictionary"}, {8414, "preferences-system"},  {8459, "mail-send"},
        {8415, "text-x-generic"},    {8416, "accessories-text-editor"}, {8434, "document-new"},
        {8419, "document-open"},     {8420, "document-properties"},     {8422, "document-print"},
        {8423, "system-users"},      {8424, "contact-new"},             {8427, "help-about"},
        {8436, "document-open-recent"}, {8404, "system-search"},  {8426, "edit-find"},
        // The links the United States editions add under "Más Información".
        {8962, "web-browser"},       {8963, "x-office-document"},       {8964, "system-users"},
        {8428, "emblem-web"},        {8418, "starred"},                 {8429, "x-office-spreadsheet"},
    };
    const auto it = names.constFind(id);
    return it == names.constEnd() ? QIcon() : GIconTheme::icon(QString::fromLatin1(*it));
}

void UTaskBarPresenter::Create(const ObjectRef& aView)
{
    guarded("UTaskBarPresenter", "IValuePresenter_Create", [&] { m_view = aView; });
}

void UTaskBarPresenter::displayThis(const ObjectRef& aModel)
{
    guarded("UTaskBarPresenter", "IValuePresenter_displayThis", [&] {
        const auto model = std::dynamic_pointer_cast<CAppModel>(aModel);
        m_model = model;
        if (model) {
            model->subscribeMe(m_link);
            if (model->careerLog())
                model->careerLog()->subscribeMe(m_link);
            observeDispatches(model->Dispatches().get());
        }
        initTaskPanel();
        GuiUpdate();
    });
}

void UTaskBarPresenter::observeDispatches(CDispatchesModel* dispatches)
{
    m_dispatches = dispatches;
    if (!dispatches)
        return;
    const auto update = [this] {
        if (m_initialised)
            GuiUpdate();
        if (m_resumeCombo)
            m_resumeCombo->setCurrentName(openDispatchName());
    };
    connect(dispatches, &CDispatchesModel::Created, this, update);
    connect(dispatches, &CDispatchesModel::ExternalChange, this, update);
    connect(dispatches, &CDispatchesModel::Opened, this, update);
    connect(dispatches, &CDispatchesModel::SavedAs, this, update);
    connect(dispatches, &CDispatchesModel::Terminated, this, update);
}

QString UTaskBarPresenter::openDispatchName() const
{
    const CDispatch* active = m_dispatches ? m_dispatches->Active() : nullptr;
    return active && active->DispatchType() != dtNone ? active->Name() : QString();
}

void UTaskBarPresenter::initTaskPanel()
{
    guarded("UTaskBarPresenter", "initTaskPanel", [&] {
        m_tasks->setIconSize(QSize(24, 24));
        m_tasks->setGroupMargins(QMargins(5, 10, 5, 5), 10);
        for (qint32 id : {8400, 8401, 8402, 8404, 8405, 8410, 8411, 8413, 8414, 8459, 8415, 8416, 8434, 8419,
                          8420, 8422, 8423, 8424, 8426, 8427, 8436, 8962, 8963, 8964, 8428, 8418, 8429})
            m_tasks->setIcon(id, iconFor(id));
        const auto version = GVersion::Current();
        if (!version)
            return;
        // "Mis Empresas" while a companies database is open.
        const auto model = m_model.lock();
        const auto companies = model ? model->CompanyDb() : nullptr;
        QList<qint32> groups{8400, 8401, 8402, 8405};
        if (companies && !companies->isNull() && companies->IsDbOk())
            groups.insert(3, 8404);
        for (qint32 groupId : groups) {
            QObject* group = version->makeTaskPanelGroup(groupId, m_tasks);
            version->makeTaskPanelItems(group, this);
        }
        m_actions = version->Actions();
        m_initialised = true;
    });
}

TaskPanelItem* UTaskBarPresenter::makeLinkItem(QObject* group, qint32 id)
{
    return guarded("UTaskBarPresenter", "makeLinkItem", static_cast<TaskPanelItem*>(nullptr), [&] {
        auto* g = qobject_cast<TaskPanelGroup*>(group);
        if (!g)
            return static_cast<TaskPanelItem*>(nullptr);
        TaskPanelItem* item = g->addLinkItem(id, GString::rcString(id));
        item->setIcon(m_tasks->icon(id));
        item->setItemMargins(QMargins());
        return item;
    });
}

void UTaskBarPresenter::makeResumeCombo(QObject* group, qint32 id)
{
    guarded("UTaskBarPresenter", "makeResumeCombo", [&] {
        auto* g = qobject_cast<TaskPanelGroup*>(group);
        if (!g)
            return;
        TaskPanelItem* text = g->addTextItem(8436, GString::rcString(8436));
        text->setIcon(m_tasks->icon(8436));
        m_resumeCombo = new ResumeCombo;
        m_resumeCombo->setObjectName(QStringLiteral("ResumeCombo"));
        TaskPanelItem* item = g->addControlItem(id, GString::rcString(id), m_resumeCombo);
        item->setItemMargins(QMargins(30, 0, 0, 0));
        m_resumeCombo->setHintText(GString::rcString(8498));
        m_resumeCombo->setPromptText(GString::rcString(id));
        m_resumeCombo->setFolder(GApp::DispatchPath());
        m_resumeCombo->setCurrentName(openDispatchName());
        connect(m_resumeCombo, &ResumeCombo::itemPicked, this,
                [this](const QString& name) { ResumeCombo_OnItemClick(name); });
    });
}

void UTaskBarPresenter::GuiUpdate()
{
    guarded("UTaskBarPresenter", "GuiUpdate", [&] {
        const auto model = m_model.lock();
        const auto itemOf = [this](qint32 groupId, qint32 id) {
            TaskPanelGroup* group = m_tasks->findGroup(groupId);
            return group ? group->findItem(id) : nullptr;
        };
        const bool careerLogEmpty = !model || !model->careerLog() || model->careerLog()->IsEmpty();
        const int type = m_dispatches && m_dispatches->Active() ? int(m_dispatches->Active()->DispatchType()) : 4;
        const auto version = GVersion::Current();
        if (auto* item = itemOf(8401, 8415))
            item->setEnabled(!careerLogEmpty);
        if (auto* item = itemOf(8400, 8413))
            item->setVisible(GApp::HasBook());
        if (auto* item = itemOf(8400, 8459))
            item->setVisible(version && version->HasSupportButton());
        if (auto* item = itemOf(8402, 8420))
            item->setEnabled(type != 4);
        if (auto* item = itemOf(8402, 8422))
            item->setVisible(dispatchTypeHasRecipient(type));
        if (auto* item = itemOf(8402, 8423))
            item->setVisible(type == 0);
        if (auto* item = itemOf(8402, 8424))
            item->setVisible(type == 1 || type == 2);
    });
}

void UTaskBarPresenter::taskPanel_ItemClick(TaskPanelItem* item)
{
    guarded("CTaskBarPresenter.frm", "taskPanel_ItemClick",
            [&] { GAppViewController::runAction(m_actions, item ? item->id() : 0); });
}

void UTaskBarPresenter::ResumeCombo_OnItemClick(const QString& name)
{
    guarded("CTaskBarPresenter.frm", "ResumeCombo_OnItemClick", [&] {
        // One that cannot be read was told; the window stays as it was.
        if (!m_dispatches || !m_dispatches->setActive(name))
            return;
        if (const auto presenter = GAppParts::presenter())
            presenter->setState(24);
    });
}

void UTaskBarPresenter::attach(QWidget* Container)
{
    guarded("UTaskBarPresenter", "IPanel_attach", [&] {
        QWidget::setParent(Container);
        resize(Container);
        show();
    });
}

void UTaskBarPresenter::resize(QWidget* Container)
{
    guarded("UTaskBarPresenter", "IPanel_resize", [&] {
        if (!Container)
            return;
        setGeometry(0, 0, Container->width(), Container->height());
        m_tasks->setGeometry(0, 0, width(), height());
    });
}

void UTaskBarPresenter::registerControl()
{
    const QString typeName = QStringLiteral("Pondril.UTaskBarPresenter");
    if (!GDynamicControls::isRegistered(typeName))
        GDynamicControls::registerControl(typeName, [](QWidget* parent) -> QWidget* { return new UTaskBarPresenter(parent); });
}
