/*
 * Puts a folder list and a button above an embedded career-log panel and keeps all of them on one
 * shared composite model. The host hands the model in through Create or displayThis, and attach
 * then sizes the panel, fills the list and attaches the embedded panel. A click on a list line
 * only changes the model's active log. Model changes arrive through a small presenter object,
 * subscribed in displayThis, and are passed on to the embedded panel. The model should be set
 * before the first attach, because the list marks the active user only while it is being filled.
 */
#include "devtools/UMultiUserPanel.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "devtools/FPuntaPala.h"
#include "services/GApp.h"
#include "shell/GActions.h"
#include "shell/GDynamicControls.h"
#include "shell/UCareerLogPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

// Sizes are written in twips and divided by 15: the list's 4395 by 3180 becomes 293 by 212 pixels.
constexpr int TwipsPerPixel = 15;

// Hears the career log for the panel; the model holds it, so it holds the panel weakly.
class CMultiUserPresenter : public IValuePresenter {
public:
    explicit CMultiUserPresenter(UMultiUserPanel* panel) : m_panel(panel) {}
    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IValueModel& sender) override
    {
        if (m_panel)
            m_panel->beforeChange(sender);
    }
    void Changed(IValueModel& sender) override
    {
        if (m_panel)
            m_panel->Changed(sender);
    }

private:
    // Qt clears this pointer when the panel is destroyed, so a later notification from the model
    // does nothing.
    QPointer<UMultiUserPanel> m_panel;
};

} // namespace

UMultiUserPanel::UMultiUserPanel(QWidget* parent)
    : QWidget(parent), m_lstCareerLogs(new QListWidget(this)),
      m_cmdPuntaPala(new QPushButton(GString::rcString(44050), this)), m_picture1(new QWidget(this)),
      m_currentCareerLog(new UCareerLogPanel(m_picture1))
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    setObjectName(QStringLiteral("UMultiUserPanel"));
    m_lstCareerLogs->setObjectName(QStringLiteral("lstCareerLogs"));
    m_cmdPuntaPala->setObjectName(QStringLiteral("cmdPuntaPala"));
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_lstCareerLogs->setGeometry(8, 8, 4395 / TwipsPerPixel, 3180 / TwipsPerPixel);
    m_cmdPuntaPala->move(m_lstCareerLogs->geometry().right() + 12, 8);
    m_cmdPuntaPala->adjustSize();
    // The list's bottom is pixel 219, so this area starts at 227 and gets 705 - 219 - 8 = 478
    // pixels, ending exactly at the window's 705.
    m_picture1->setGeometry(0, m_lstCareerLogs->geometry().bottom() + 8, 15225 / TwipsPerPixel,
                            10575 / TwipsPerPixel - m_lstCareerLogs->geometry().bottom() - 8);
    // Qualified because the class's own resize, which takes a container, hides the one of QWidget.
    QWidget::resize(15225 / TwipsPerPixel, 10575 / TwipsPerPixel);

    connect(m_lstCareerLogs, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { switchTo(item->text()); });
    connect(m_cmdPuntaPala, &QPushButton::clicked, this, [this] { openPuntaPala(); });
}

UMultiUserPanel::~UMultiUserPanel() = default;

void UMultiUserPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UMultiUserPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UMultiUserPanel(parent); });
}

// The reverse conversion: the initial 1015 pixels are reported as 15225 twips.
float UMultiUserPanel::Width() { return float(width() * TwipsPerPixel); }

void UMultiUserPanel::Create(const ObjectRef& model, const QString& caption)
{
    // Only a CPersonalInfoComposite is kept, and another type leaves m_model null, which turns
    // switchTo into a no-op. The embedded panel gets the object as it came. No subscription is
    // made here; that is done by displayThis.
    guarded("UMultiUserPanel", "IPanel_create", [&] {
        m_model = std::dynamic_pointer_cast<CPersonalInfoComposite>(model);
        m_currentCareerLog->setAfterWizardAction(GActions::makeAppViewStateChanger(26));
        m_currentCareerLog->Create(model, caption);
    });
}

void UMultiUserPanel::attach(QWidget* container)
{
    guarded("UMultiUserPanel", "IPanel_attach", [&] {
        resize(container);
        raise();
        setVisible(true);
        // loadList appends without clearing, so it runs only while the list is empty. Attaching
        // again keeps the lines and does not look for new folders.
        if (m_lstCareerLogs->count() == 0)
            loadList();
        m_currentCareerLog->attach(m_picture1);
    });
}

void UMultiUserPanel::detach()
{
    guarded("UMultiUserPanel", "IPanel_detach", [&] { m_currentCareerLog->detach(); });
}

void UMultiUserPanel::resize(QWidget* container)
{
    guarded("UMultiUserPanel", "IPanel_resize", [&] {
        if (!container)
            return;
        setGeometry(0, 0, container->width(), container->height());
        const int top = m_picture1->y();
        // The area keeps its top and takes the height that remains: at top 227, a 600 pixel
        // container leaves 373, and one lower than 227 gives 0 instead of a negative height.
        m_picture1->setGeometry(0, top, width(), qMax(0, height() - top));
        m_currentCareerLog->resize(m_picture1);
    });
}

void UMultiUserPanel::Display()
{
    guarded("UMultiUserPanel", "IPanel_Display", [&] {
        setVisible(true);
        m_currentCareerLog->Display();
    });
}

void UMultiUserPanel::Create(const ObjectRef&) {}

void UMultiUserPanel::displayThis(const ObjectRef& aModel)
{
    guarded("UMultiUserPanel", "IValuePresenter_displayThis", [&] {
        m_model = std::dynamic_pointer_cast<CPersonalInfoComposite>(aModel);
        if (m_model) {
            // The model is given this shared adapter and not the panel itself, whose lifetime
            // belongs to its Qt parent. The adapter has to exist before the subscription, and
            // m_presenter keeps a reference to it.
            m_presenter = std::make_shared<CMultiUserPresenter>(this);
            m_model->subscribeMe(m_presenter);
        }
        m_currentCareerLog->displayThis(aModel);
    });
}

void UMultiUserPanel::beforeChange(IValueModel&) {}

void UMultiUserPanel::Changed(IValueModel&)
{
    guarded("UMultiUserPanel", "IValuePresenter_Changed", [&] { m_currentCareerLog->Changed(); });
}

void UMultiUserPanel::Create(const ObjectRef&, const ObjectRef&) {}

void UMultiUserPanel::loadList()
{
    guarded("UMultiUserPanel", "loadList", [&] {
        const QDir folder(GApp::MultipleCareerLogPath());
        for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!name.startsWith(QLatin1Char('.')))
                m_lstCareerLogs->addItem(name);
        // The list marks the user shown beside it, not merely its first line.
        if (m_model && m_model->getActive()) {
            // The user's name is the folder that directly holds the file: "C:/Logs/Ana/data.mst"
            // gives "Ana". Setting the current item does not emit itemClicked, so marking it does
            // not call switchTo.
            const QString active = QFileInfo(m_model->getActive()->FullPathToMst()).dir().dirName();
            const QList<QListWidgetItem*> found = m_lstCareerLogs->findItems(active, Qt::MatchExactly);
            m_lstCareerLogs->setCurrentItem(found.isEmpty() ? nullptr : found.first());
        }
    });
}

void UMultiUserPanel::switchTo(const QString& folderName)
{
    guarded("UMultiUserPanel", "lstCareerLogs_Click", [&] {
        // The name is the list line's text, so lines must stay bare folder names.
        if (m_model)
            m_model->setActive(folderName);
    });
}

QWidget* UMultiUserPanel::openPuntaPala()
{
    return guarded("UMultiUserPanel", "cmdPuntaPala_Click", static_cast<QWidget*>(nullptr), [&]() -> QWidget* {
        auto* generator = new FPuntaPala(window());
        // The window deletes itself when closed, so the returned pointer must not be kept beyond
        // that.
        generator->setAttribute(Qt::WA_DeleteOnClose);
        if (m_model && m_model->getActive())
            generator->setDefaultMst(m_model->getActive()->FullPathToMst());
        generator->setModal(false);
        generator->show();
        return generator;
    });
}
