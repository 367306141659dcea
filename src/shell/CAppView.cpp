#include "shell/CAppView.h"

#include "controls/CVisualStylesEnabler.h"
#include "controls/GForms.h"
#include "controls/GUnits.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "widgets/common/PopupNotice.h"
#include "controls/GAppWindow.h"
#include "services/GApp.h"
#include "services/GSound.h"
#include "dispatch/CDispatchesModel.h"
#include "shell/CAppModel.h"
#include "shell/CAppPresenter.h"
#include "shell/CAppViewObservers.h"
#include "controls/CPaneCycler.h"
#include "shell/CViewState.h"
#include "controls/CWindowTree.h"
#include "shell/GDynamicControls.h"
#include "shell/IPanel.h"
#include "core/GString.h"
#include "mail/CEmailView.h"
#include "wizard/CFocusFrame.h"

#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {
constexpr double kTaskPanelTwips = 2865;
constexpr double kGapTwips = 20;
constexpr double kToolbarTwips = 600;
} // namespace

CAppView::CAppView(QWidget* parent) : QMainWindow(parent)
{
    m_styles = std::make_unique<CVisualStylesEnabler>();
    setObjectName(QStringLiteral("CAppView"));
    resize(GUnits::toPixelsX(12735), GUnits::toPixelsY(8940));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, QColor(0x64, 0x82, 0xd2));
    m_client->setPalette(pal);
    setCentralWidget(m_client);

    m_toolbarsContainer = new QWidget(m_client);
    m_toolbarsContainer->setObjectName(QStringLiteral("toolbarsContainer"));
    m_toolbarsContainer->setFixedHeight(GUnits::toPixelsY(kToolbarTwips));
    m_controlPanelContainer = new QWidget(m_client);
    m_controlPanelContainer->setObjectName(QStringLiteral("controlPanelContainer"));
    m_panelsContainer = new QWidget(m_client);
    m_panelsContainer->setObjectName(QStringLiteral("panelsContainer"));
    m_panelsContainer->setAutoFillBackground(true);
    QPalette panelsPal = m_panelsContainer->palette();
    panelsPal.setColor(QPalette::Window, Qt::white);
    m_panelsContainer->setPalette(panelsPal);
    m_controlPanelContainer->installEventFilter(this);
    m_panelsContainer->installEventFilter(this);

    m_messages = new QLabel(this);
    // Status messages may carry names and paths: shown as they are, never as markup.
    m_messages->setTextFormat(Qt::PlainText);
    m_messages->setObjectName(QStringLiteral("messages"));
    statusBar()->addWidget(m_messages, 1);

    // The keyboard reaches every pane (F6) and every control shows when it has the focus.
    m_panes = new CPaneCycler(this);
    m_panes->setPanes({m_toolbarsContainer, m_controlPanelContainer, m_panelsContainer});
    // The editor's panel is entered at its document.
    m_panes->setEntryFinder([this](QWidget* pane) -> QWidget* {
        auto* panel = pane == m_panelsContainer ? dynamic_cast<IPanel*>(shownPanel()) : nullptr;
        return panel ? panel->TxText() : nullptr;
    });
    new CFocusFrame(this);

    m_popup = new PopupNotice(this);
    m_cleanupMessages = new QTimer(this);
    m_cleanupMessages->setInterval(3000);
    connect(m_cleanupMessages, &QTimer::timeout, this, [this] { cleanupMessages_Timer(); });
}

CAppView::~CAppView() = default;

void CAppView::Create(const ObjectRef& presenter, const ObjectRef& model)
{
    guarded("CAppView.frm", "IView_Create", [&] {
        m_presenter = std::dynamic_pointer_cast<CAppPresenter>(presenter);
        m_model = model;
        m_viewState = std::make_unique<CViewState>();
        m_viewState->stateChanged.connect([this](CViewState&, qint32 newState, qint32 oldState) {
            if (m_observers)
                m_observers->viewStateChanged(oldState, newState);
            typeInNewDocument(true);
        });
        m_popup->setup(2, 256, 5500, 230, 2);
        // A new résumé is to be typed in: the keyboard goes to its document once it shows.
        if (const auto root = std::dynamic_pointer_cast<CAppModel>(model); root && root->Dispatches())
            connect(root->Dispatches().get(), &CDispatchesModel::Created, this, [this] {
                m_newDocument = true;
                QTimer::singleShot(0, this, [this] { typeInNewDocument(false); });
            });
    });
}

void CAppView::typeInNewDocument(bool panelChanged)
{
    if (!m_newDocument || m_deactivated)
        return;
    auto* panel = dynamic_cast<IPanel*>(shownPanel());
    QWidget* document = panel ? panel->TxText() : nullptr;
    if (document && document->isVisible())
        m_panes->enter(m_panelsContainer);
    // The first panel after the new dispatch decides, an editor or not.
    if (panelChanged || (document && document->isVisible()))
        m_newDocument = false;
}

void CAppView::addWindowLeaf(const std::shared_ptr<IWindowLeaf>& rLeaf)
{
    guarded("CAppView", "IAppView_addWindowLeaf", [&] {
        if (m_windowTree)
            m_windowTree->addLeaf(rLeaf);
    });
}

void CAppView::coverMeWith(QWidget* window)
{
    guarded("CAppView", "IAppView_coverMeWith", [&] {
        if (!window)
            return;
        window->setGeometry(frameGeometry());
        window->update();
    });
}

void CAppView::displayWindowLeaf(const std::shared_ptr<IWindowLeaf>& rLeaf)
{
    guarded("CAppView", "IAppView_displayWindowLeaf", [&] {
        if (m_windowTree)
            m_windowTree->showLeaf(rLeaf);
    });
}

void CAppView::displayWindowLeafs()
{
    guarded("CAppView", "IAppView_displayWindowLeafs", [&] {
        if (m_windowTree)
            m_windowTree->showAllLeaves();
    });
}

void CAppView::setWindowTree(const QList<std::shared_ptr<IWindowLeaf>>& leaves, const QString&)
{
    guarded("CAppView", "IAppView_setWindowTree", [&] {
        auto tree = std::make_shared<CWindowTree>();
        tree->Create(this);
        for (const auto& leaf : leaves)
            tree->addLeaf(leaf);
        m_windowTree = tree;
    });
}

qint32 CAppView::State()
{
    return guarded("CAppView", "IAppView_State", 0, [&] { return m_viewState ? m_viewState->State() : 0; });
}

void CAppView::setState(qint32 value)
{
    guarded("CAppView", "IAppView_State", [&] {
        if (!m_viewState)
            raiseError(91, QStringLiteral("CAppView"), QStringLiteral("The window has no view state yet"));
        m_viewState->setState(value);
    });
}

void CAppView::setViewMode(qint32 value)
{
    if (value == m_viewMode)
        return;
    m_viewMode = value;
    const auto presenter = m_presenter.lock();
    if (value == 1) {
        m_controlPanelContainer->setVisible(false);
        m_toolbarsContainer->setVisible(false);
        if (presenter)
            presenter->savePosition(this);
        showMaximized();
        try {
            GForms::toggleMinMaxButtons(this);
        } catch (...) {
        }
    } else {
        m_toolbarsContainer->setVisible(true);
        m_controlPanelContainer->setVisible(true);
        if (presenter)
            presenter->setPosition(this);
        try {
            GForms::toggleMinMaxButtons(this);
        } catch (...) {
        }
    }
    layoutContainers();
}

void CAppView::subscribeMe(const std::shared_ptr<IAppViewObserver>& observer)
{
    guarded("CAppView", "IAppView_subscribeMe", [&] {
        if (!m_observers)
            m_observers = std::make_unique<CAppViewObservers>();
        m_observers->Add(observer);
    });
}

void CAppView::setStatusMessage(const QString& text)
{
    guarded("CAppView", "IAppView_StatusMessage", [&] { m_messages->setText(text); });
}

QString CAppView::statusMessage() const { return m_messages->text(); }

void CAppView::cleanupMessages_Timer()
{
    if (isVisible() && !m_messages->text().isEmpty())
        m_messages->clear();
}

void CAppView::setPopupMessage(const QString& text)
{
    try {
        m_popup->removeAllItems();
        QFont title(QStringLiteral("Arial Black"));
        title.setBold(true);
        m_popup->addItem(QRect(QPoint(50, 17), QPoint(255, 45)), GString::rcString(7910), title, false);
        m_popup->addItem(QRect(QPoint(50, 45), QPoint(255, 120)), text, QFont(QStringLiteral("Verdana")), true);
        m_popup->setTheme(2);
        m_popup->setPopupSize(QSize(270, 130));
        GSound::PlayResSound(204, true);
        m_popup->showNotice();
    } catch (...) {
    }
}

QWidget* CAppView::AddControl(const QString& TypeName, const QString& Name)
{
    return guarded("CAppView", "IAppView_AddControl", static_cast<QWidget*>(nullptr), [&] {
        QWidget* control = GDynamicControls::make(TypeName, m_client);
        if (!control)
            raiseError(711, QStringLiteral("CAppView"), QStringLiteral("Invalid class string: ") + TypeName);
        control->setObjectName(Name);
        return control;
    });
}

void CAppView::setAppIcon(const QIcon& icon) { setWindowIcon(icon); }

void CAppView::Display()
{
    guarded("CAppView", "IAppView_Display", [&] {
        m_cleanupMessages->start();
        show();
        layoutContainers();
    });
}

IPanel* CAppView::Panel(const QString& PanelName)
{
    return guarded("CAppView", "IAppView_Panel", static_cast<IPanel*>(nullptr), [&] {
        auto* panel = dynamic_cast<IPanel*>(findChild<QWidget*>(PanelName));
        if (!panel)
            raiseError(730, QStringLiteral("CAppView"), QStringLiteral("There is no panel named ") + PanelName);
        return panel;
    });
}

QWidget* CAppView::shownPanel() const
{
    // A panel is raised as it comes to the front; one behind it may not be hidden.
    const QList<QWidget*> panels = m_panelsContainer->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = panels.crbegin(); it != panels.crend(); ++it)
        if (!(*it)->isHidden() && dynamic_cast<IPanel*>(*it))
            return *it;
    return nullptr;
}

void CAppView::activateYourself(CWindowTree&)
{
    guarded("CAppView", "IWindowRoot_activateYourself", [&] {
        for (const QPointer<QWidget>& part : m_disabledParts)
            if (part)
                part->setEnabled(true);
        m_disabledParts.clear();
        m_deactivated = false;
        unsetCursor();
        update();
        // The keyboard goes where the wizard's work shows (a new document to type in),
        // else back where it was.
        if (shownPanel() != m_panelBeforeWait)
            m_panes->enter(m_panelsContainer);
        else if (m_focusBeforeWait && m_focusBeforeWait->isVisible() && m_focusBeforeWait->isEnabled())
            m_focusBeforeWait->setFocus(Qt::OtherFocusReason);
        m_focusBeforeWait = nullptr;
        m_panelBeforeWait = nullptr;
        m_newDocument = false;
    });
}

void CAppView::deactivateYourself(CWindowTree&)
{
    guarded("CAppView", "IWindowRoot_deactivateYourself", [&] {
        // Disabling the window itself would disable the wizard's windows it owns too.
        if (!m_deactivated) {
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : focusWidget();
            m_focusBeforeWait = focused && isAncestorOf(focused) ? focused : nullptr;
            m_panelBeforeWait = shownPanel();
            for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!part->isWindow() && part->isEnabled()) {
                    part->setEnabled(false);
                    m_disabledParts.append(part);
                }
            }
        }
        m_deactivated = true;
        setCursor(Qt::ForbiddenCursor);
    });
}

void CAppView::layoutContainers()
{
    try {
        if (isMinimized())
            return;
        const int width = m_client->width();
        const int height = m_client->height();
        if (m_viewMode == 1) {
            m_panelsContainer->setGeometry(0, 0, width, height);
            return;
        }
        const int toolbar = m_toolbarsContainer->isVisible() ? m_toolbarsContainer->height() : 0;
        m_toolbarsContainer->setGeometry(0, 0, width, m_toolbarsContainer->height());
        const int taskWidth = GUnits::toPixelsX(kTaskPanelTwips, this);
        const int gap = GUnits::toPixelsX(kGapTwips, this);
        m_controlPanelContainer->setGeometry(0, toolbar, taskWidth, qMax(0, height - toolbar));
        m_panelsContainer->setGeometry(taskWidth + gap, toolbar, qMax(0, width - taskWidth - gap),
                                       m_controlPanelContainer->height());
    } catch (...) {
    }
}

void CAppView::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutContainers();
}

bool CAppView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        try {
            if (auto presenter = m_presenter.lock()) {
                if (watched == m_panelsContainer)
                    presenter->resizeActivePanel(m_panelsContainer);
                else if (watched == m_controlPanelContainer)
                    presenter->resizeTaskPanel(m_controlPanelContainer);
            }
        } catch (...) {
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CAppView::focusNextPrevChild(bool next)
{
    if (QWidget* target = m_panes->nextTabStop(next)) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

bool CAppView::queryUnload()
{
    return guarded("CAppView.frm", "Form_QueryUnload", false, [&] {
        const auto presenter = m_presenter.lock();
        return presenter ? presenter->queryUnload() : true;
    });
}

void CAppView::closeEvent(QCloseEvent* event)
{
    // A waiting main window cannot be closed, as a disabled one could not.
    if (m_deactivated && !m_unloaded) {
        event->ignore();
        return;
    }
    if (m_unloaded) {
        event->accept();
        return;
    }
    // A message being written is closed first, so that its own question comes
    // before anything else is asked or closed; kept open, the program stays.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* mail = qobject_cast<CEmailView*>(window);
        if (mail && mail->isVisible() && mail->HasTypedChanges() && !mail->close()) {
            event->ignore();
            return;
        }
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    unload();
    event->accept();
}

void CAppView::unload()
{
    guarded("CAppView", "Form_Unload", [&] {
        m_unloaded = true;
        m_presenter.reset();
        m_model.reset();
        m_windowTree.reset();
        m_observers.reset();
        m_viewState.reset();
        m_cleanupMessages->stop();
        GApp::saveWindowPosition(this);
        GApp::commitToRegistry();
        // Closing one window may delete another of the list (a popup it owns).
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            windows << window;
        for (const QPointer<QWidget>& window : windows)
            if (window && window != this && window != m_popup && window->isVisible())
                window->close();
        m_popup->hide();
        GApp::unloadApp();
    });
}
