#include "widgets/commandbars/RibbonBar.h"

#include "widgets/common/KeyActivation.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget* tabPage(QStackedWidget* pages, int index) { return pages->widget(index); }

} // namespace

RibbonBar::RibbonBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RibbonBar"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "#RibbonBar { background: #dfe9f5; }"
        "QTabBar::tab { padding: 5px 16px; border: 1px solid transparent; border-bottom: none; color: #15428b; }"
        "QTabBar::tab:selected { background: #f4f8fd; border-color: #8db2e3; border-top-left-radius: 3px;"
        " border-top-right-radius: 3px; }"
        "#ribbonPages { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f8fd, stop:1 #dbe7f6);"
        " border: 1px solid #8db2e3; }"
        "#ribbonGroup { border-right: 1px solid #b6cbe6; }"
        "#ribbonGroupCaption { color: #3e6aaa; }"
        "#ribbonGroup QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
        "#ribbonGroup QToolButton:hover { background: #fde7a8; border-color: #e8c05a; }"
        "#applicationButton { border: none; border-radius: 14px; background: qradialgradient(cx:0.5, cy:0.4,"
        " radius:0.7, stop:0 #7fb2f0, stop:1 #1f5fb4); color: white; font-weight: bold; padding: 4px 12px; }"
        // The button is as dark as the window's focus frame: its own light ring shows the focus.
        "#applicationButton:focus { border: 2px solid white; }"));

    m_applicationButton = new QToolButton(this);
    m_applicationButton->setObjectName(QStringLiteral("applicationButton"));
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationButton->setText(QStringLiteral("≡"));
    m_applicationMenu = new QMenu(m_applicationButton);
    m_applicationButton->setMenu(m_applicationMenu);
    // Return and Enter press a focused button, as Space does.
    KeyActivation::install(m_applicationButton, [this] { m_applicationButton->showMenu(); },
                           KeyActivation::Keys::ReturnOnly);
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ribbonPages"));
    m_statusPane = new QLabel;

    auto* top = new QHBoxLayout;
    top->setContentsMargins(6, 4, 6, 0);
    top->addWidget(m_applicationButton);
    top->addSpacing(8);
    top->addWidget(m_tabs);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_pages);

    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
}

int RibbonBar::addTab(const QString& caption)
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(0);
    row->addStretch(1);
    m_pages->addWidget(page);
    return m_tabs->addTab(caption);
}

int RibbonBar::tabCount() const { return m_tabs->count(); }
QString RibbonBar::tabCaption(int index) const { return m_tabs->tabText(index); }
int RibbonBar::selectedTab() const { return m_tabs->currentIndex(); }
void RibbonBar::selectTab(int index) { m_tabs->setCurrentIndex(index); }

QWidget* RibbonBar::addGroup(int tab, const QString& caption, int id)
{
    QWidget* page = tabPage(m_pages, tab);
    if (!page)
        return nullptr;
    auto* group = new QFrame(page);
    group->setObjectName(QStringLiteral("ribbonGroup"));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(6, 2, 6, 2);
    column->setSpacing(2);
    auto* controls = new QHBoxLayout;
    controls->setSpacing(2);
    column->addLayout(controls, 1);
    auto* label = new QLabel(caption, group);
    label->setObjectName(QStringLiteral("ribbonGroupCaption"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    auto* row = static_cast<QHBoxLayout*>(page->layout());
    row->insertWidget(row->count() - 1, group);
    m_controls.insert(id, group);
    return group;
}

namespace {
QHBoxLayout* controlsOf(QWidget* group)
{
    return static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(group->layout())->itemAt(0)->layout());
}
} // namespace

QToolButton* RibbonBar::addButton(QWidget* group, int id, const QString& caption, const QIcon& icon,
                                  const QString& description)
{
    if (!group)
        return nullptr;
    auto* button = new QToolButton(group);
    button->setText(caption);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    button->setMinimumHeight(58);
    button->setToolTip(description.isEmpty() ? caption : description);
    connect(button, &QToolButton::clicked, this, [this, id] { emit Execute(id); });
    KeyActivation::install(button, [button] { button->click(); }, KeyActivation::Keys::ReturnOnly);
    controlsOf(group)->addWidget(button);
    chainOnPage(group, button);
    m_controls.insert(id, button);
    return button;
}

QLabel* RibbonBar::addLabel(QWidget* group, int id, const QString& caption)
{
    if (!group)
        return nullptr;
    auto* label = new QLabel(caption, group);
    controlsOf(group)->addWidget(label);
    m_controls.insert(id, label);
    return label;
}

void RibbonBar::addCustom(QWidget* group, int id, QWidget* control)
{
    if (!group || !control)
        return;
    control->setParent(group);
    control->show();
    controlsOf(group)->addWidget(control, 0, Qt::AlignVCenter);
    // A control made before the ribbon's buttons still comes after the buttons before it.
    chainOnPage(group, control);
    m_controls.insert(id, control);
}

void RibbonBar::addMenuButton(int id, const QString& caption, const QIcon& icon)
{
    QAction* action = m_applicationMenu->addAction(icon, caption);
    connect(action, &QAction::triggered, this, [this, id] { emit Execute(id); });
    m_controls.insert(id, action);
}

void RibbonBar::addMenuSeparator() { m_applicationMenu->addSeparator(); }

void RibbonBar::chainOnPage(QWidget* group, QWidget* control)
{
    QWidget* page = group->parentWidget();
    QWidget* last = m_lastOnPage.value(page, m_tabs);
    QWidget::setTabOrder(last, control);
    m_lastOnPage.insert(page, control);
}
