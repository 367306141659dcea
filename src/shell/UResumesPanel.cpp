/*
 * Builds the résumé panel: one tab manages existing résumés, the other offers ways to make a new
 * one. The tabs are made on first need by makeTabs, which the attach, the accessors and
 * setCurrentTab go through. The manage tab passes its viewer's signals up to the panel, which acts
 * on the shared dispatches model: editing closes the active dispatch and activates the chosen one,
 * and deleting may be refused there. In the other direction, the model's signals make the panel
 * ask about saving or place wizard and help leaves in the window.
 */
#include "shell/UResumesPanel.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "controls/IWindowLeaf.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/IValuePresenter.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "dispatch/INewDispatchController.h"
#include "shell/GAppParts.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "widgets/html/IHtmlResLoader.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "services/GPlainBox.h"
#include "shell/CActionLinkBehaviors.h"
#include "shell/CResumeMakerBehavior.h"
#include "shell/GDynamicControls.h"
#include "shell/GSaveQuestion.h"
#include "shell/IAppPresenter.h"
#include "shell/IAppView.h"
#include "shell/UResumeViewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

namespace {

const QString kInstructionsValue = QStringLiteral("ManageResumesInstructions");


qint32 namedColor(int n) { return CColor::getColor(CColor::namedColorHtml(n)); }

// Pixels of twips along the width.
int px(int twips, const QWidget* w) { return GUnits::toPixelsX(twips, w); }

} // namespace

// ---------------------------------------------------------------- manage tab

CManageResumesTab::CManageResumesTab(QWidget* parent) : QWidget(parent)
{
    // Without this Qt would not paint the white window colour set below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_hlbInstructions = new HyperLabel(this, QStringLiteral("hlbInstructions"));
    m_hlbInstructions->setAutoNavigate(false);
    m_hlbToggle = new HyperLabel(this, QStringLiteral("hlbToggle"));
    m_viewer = new UResumeViewer(this);
    connect(m_hlbToggle, &HyperLabel::HyperlinkClick, this, [this] { toggleInstructions(); });
    // Reading the folders blocks the event loop, so the tab and the wait cursor must get their
    // chance to appear first.
    connect(m_viewer, &UResumeViewer::OnBeforeLoad, this, [this] {
        show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    });
    // Override cursors are stacked, so each one set before a load needs this one restore after it.
    connect(m_viewer, &UResumeViewer::OnAfterLoad, this, [] { QApplication::restoreOverrideCursor(); });
    connect(m_viewer, &UResumeViewer::OnResumeEdit, this, &CManageResumesTab::OnResumeEdit);
    connect(m_viewer, &UResumeViewer::OnResumeDblClick, this, &CManageResumesTab::OnResumeEdit);
    connect(m_viewer, &UResumeViewer::OnResumeDeleteQuery, this, &CManageResumesTab::OnResumeDeleteQuery);
    connect(m_viewer, &UResumeViewer::OnResumeDelete, this, &CManageResumesTab::OnResumeDelete);
}

CManageResumesTab::~CManageResumesTab()
{
    guardedRelease("CManageResumesTab", "saveInstructionsState", [&] {
        // The handler captures this tab, so it is cut off before the members go.
        m_rInstructions.AfterStateChange.disconnect(m_stateHandler);
        // A tab that was never loaded has not read the stored state, and saving here would
        // overwrite it with a value nobody chose.
        if (!m_tabLoaded)
            return;
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            registry.WriteLong(kInstructionsValue, m_rInstructions.State());
    });
}

// The limits are inclusive: a screen 1024 wide gives 60, one 1025 wide gives 75.
int CManageResumesTab::getResumePreviewZoom(int screenWidth)
{
    if (screenWidth <= 640)
        return 35;
    if (screenWidth <= 800)
        return 45;
    if (screenWidth <= 1024)
        return 60;
    return 75;
}

void CManageResumesTab::init()
{
    guarded("CManageResumesTab", "init", [&] {
        // State 1 shows the instructions and state 2 folds them away, as afterStateChange applies
        // them.
        m_rInstructions.setCount(2);
        m_stateHandler = m_rInstructions.AfterStateChange.connect([this](qint32 state) { afterStateChange(state); });

        const qint32 border = namedColor(138);
        m_hlbInstructions->setHeader(true);
        m_hlbInstructions->setBackColor(namedColor(134));
        m_hlbInstructions->setBorderStyle(3);
        m_hlbInstructions->setBorderColor(border);
        m_hlbInstructions->setHeaderFont(QFont(QStringLiteral("SF Grandezza"), 10, QFont::Bold));
        m_hlbInstructions->setFont(QFont(QStringLiteral("Verdana"), 9));
        m_hlbInstructions->setHorizontalMargin(160);
        m_hlbInstructions->setVerticalMargin(160);
        // This unfolds the label; loadTab folds it again afterwards if the stored state is 2.
        setInstructions(GString::rcString(40016), GString::rcFile(782, QStringLiteral("HYPERLABEL_CAPTIONS")));

        m_hlbToggle->setAutoNavigate(false);
        m_hlbToggle->setFont(QFont(QStringLiteral("Verdana"), 10, QFont::Bold));
        m_hlbToggle->setBackColor(border);
        m_hlbToggle->setForeColor(0xffffff);
        m_hlbToggle->setUrlLinkColor(0xffffff);
        m_hlbToggle->setHeader(false);
        m_hlbToggle->setBorderStyle(0);

        UResumeViewer::Texts texts;
        texts.search = GString::rcString(40040);
        texts.showFound = GString::rcString(40041);
        texts.lastModified = GString::rcString(40042);
        texts.thisWeek = GString::rcString(40043);
        texts.lastWeek = GString::rcString(40044);
        texts.older = GString::rcString(40045);
        texts.deleteQuestion = GString::rcString(48900);
        texts.deleteTip = GString::rcString(40047);
        texts.editTip = GString::rcString(40048);
        texts.editCaption = GString::rcString(40051);
        texts.deleteCaption = GString::rcString(40052);
        texts.messageCaption = GString::rcString(8700);
        m_viewer->setTexts(texts);
        m_viewer->setColors(border, border);
        m_viewer->setLook(true, 2, 300, 0);
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no screen to ask, 1024 is assumed, which gives a zoom of 60.
        m_viewer->setZoom(getResumePreviewZoom(screen ? screen->geometry().width() : 1024));
    });
}

void CManageResumesTab::loadTab()
{
    guarded("CManageResumesTab", "loadTab", [&] {
        init();
        // Set after init, so a state change during the set-up alters only the toggle's caption and
        // not the layout.
        m_tabLoaded = true;
        CRegistry registry;
        qint32 state = 1;
        if (registry.OpenKeyReadOnly(GApp::RegistryRootKey()))
            state = registry.ReadLong(kInstructionsValue);
        // Only a stored 2 keeps the instructions folded; any other value counts as 1, as does a
        // key that cannot be opened.
        m_rInstructions.setState(state == 2 ? 2 : 1);
        // Applied by hand so that the label and the caption match the state even when setState had
        // nothing to change.
        afterStateChange(m_rInstructions.State());
    });
}

void CManageResumesTab::loadResumes()
{
    guarded("CManageResumesTab", "loadResumes", [&] {
        // Lets the tab draw itself before the viewer starts reading the disk.
        repaint();
        QCoreApplication::processEvents();
        if (const auto presenter = GAppParts::presenter())
            presenter->setStatusBarMessage(GString::rcString(40049));
        m_viewer->load(GApp::DispatchPath());
    });
}

void CManageResumesTab::setInstructions(const QString& InstructionsTitle, const QString& Instructions)
{
    guarded("CManageResumesTab", "setInstructions", [&] {
        m_hlbInstructions->setHeaderCaption(InstructionsTitle);
        m_hlbInstructions->setCaption(Instructions);
        m_hlbInstructions->setCollapsed(false);
        layoutTab();
    });
}

void CManageResumesTab::toggleInstructions()
{
    // Only the state changes here; the caption, the folding and the layout follow from the
    // AfterStateChange handler.
    guarded("CManageResumesTab", "hlbToggle_HyperlinkClick",
            [&] { m_rInstructions.setState(m_rInstructions.State() == 1 ? 2 : 1); });
}

void CManageResumesTab::afterStateChange(qint32 state)
{
    guarded("CManageResumesTab", "m_rInstructions_AfterStateChange", [&] {
        // The caption is set even before the tab is loaded: 40018 while the instructions show,
        // 40017 while they are folded.
        m_hlbToggle->setCaption(GString::rcString(state == 1 ? 40018 : 40017));
        if (!m_tabLoaded)
            return;
        m_hlbInstructions->setCollapsed(state != 1);
        layoutTab();
        update();
    });
}

void CManageResumesTab::resizeEvent(QResizeEvent*) { layoutTab(); }

void CManageResumesTab::layoutTab()
{
    // Layout failures are ignored.
    try {
        // A minimized window gives no useful size, so the last layout is kept.
        if (window() && window()->isMinimized())
            return;
        const int margin = px(40, this);
        const int width = std::max(0, this->width() - 2 * margin);
        // A folded label keeps its own height. An open one gets 3800 twips, about 253 pixels at 96
        // dpi, but no more than half the tab: a tab 400 pixels high allows 200.
        const int instructionsHeight = m_hlbInstructions->Collapsed()
            ? m_hlbInstructions->height()
            : std::min(GUnits::toPixelsY(3800, this), std::max(0, height() / 2));
        m_hlbInstructions->setGeometry(margin, margin, width, instructionsHeight);
        // Uses the height the label really has after setGeometry. The label starts 40 twips down,
        // so adding 80 leaves a gap of 40; taking 120 from the viewer's height leaves another 40
        // at the bottom.
        const int viewerTop = m_hlbInstructions->height() + px(80, this);
        m_viewer->setGeometry(margin, viewerTop, width,
                              std::max(0, height() - m_hlbInstructions->height() - px(120, this)));
        // Measured from a fixed text and not from the current caption, so the toggle keeps its
        // width when the caption changes.
        const int toggleWidth = GUnits::toPixelsX(m_hlbToggle->TextWidth(QStringLiteral("▲ Ocultar instrucciones")), this) + 16;
        const int headerHeight = std::max(18, GUnits::toPixelsY(m_hlbInstructions->HeaderHeight(), this));
        // The toggle sits at the right edge, unless the tab is so narrow that it would cover the
        // header's title; then it starts just after the title.
        const int left = std::max(this->width() - margin - toggleWidth,
                                  GUnits::toPixelsX(m_hlbInstructions->HeaderTextWidth() + 100, this));
        m_hlbToggle->setGeometry(left, margin + 1, toggleWidth - 2, headerHeight - 2);
        // It lies over the instructions' header, so it has to be on top to be seen and clicked.
        m_hlbToggle->raise();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- create tab

CCreateResumesTab::CCreateResumesTab(QWidget* parent) : QWidget(parent)
{
    m_browser = new HtmlView(this);
    m_browser->setObjectName(QStringLiteral("browser"));
}

// The router goes first: it stops listening to the view.
CCreateResumesTab::~CCreateResumesTab() { m_router.reset(); }

void CCreateResumesTab::loadTab()
{
    guarded("CCreateResumesTab", "loadTab", [&] {
        const auto version = GVersion::Current();
        // Without a current version there is nothing to offer, and the tab stays blank with no
        // router.
        if (!version)
            return;
        m_loader = version->CreateResumesLoader();
        if (m_loader)
            m_loader->Create(m_browser);
        m_router = std::make_shared<CLinkBehaviors>();
        // The three ways of making a résumé, each with its own résumé maker.
        for (const char* link : {"code:want-ad", "code:generic-resume", "code:direct-solicitation"})
            m_router->addBehavior(QString::fromLatin1(link), std::make_shared<CResumeMakerBehavior>());
        m_browser->loadHtml(version->CreateResumesHtml());
        m_router->attach(m_browser);
    });
}

void CCreateResumesTab::resizeEvent(QResizeEvent*)
{
    if (window() && window()->isMinimized())
        return;
    const int margin = px(40, this);
    m_browser->setGeometry(margin, margin, std::max(0, width() - 2 * margin), std::max(0, height() - 2 * margin));
}

// ---------------------------------------------------------------- panel

UResumesPanel::UResumesPanel(QWidget* parent) : UPanelFrame("UResumesPanel", parent)
{
    m_tabContainer = new QTabWidget(picContainer());
    m_tabContainer->setObjectName(QStringLiteral("tabContainer"));
    connect(m_tabContainer, &QTabWidget::currentChanged, this, [this](int index) {
        guarded("UResumesPanel", "tabContainer_SelectedChanged", [&] {
            // The list is read again each time the user turns to the manage tab. The flag comes
            // first because the tab pointer is of use only once the tabs are made.
            if (m_tabsMade && index == 0)
                m_rManageTab->loadResumes();
        });
    });
}

UResumesPanel::~UResumesPanel()
{
    // The model can outlive the panel, so its signals are cut before the panel's members are
    // destroyed.
    for (const auto& c : m_modelConnections)
        QObject::disconnect(c);
}

void UResumesPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded("UResumesPanel", "IPanel_Create", [&] {
        initCaption(caption);
        // A model of another type gives null, and the handlers below check for that. This must
        // come before displayThis, which connects to the member and ignores its argument.
        m_rModel = std::dynamic_pointer_cast<CDispatchesModel>(model);
        displayThis(model);
    });
}

void UResumesPanel::displayThis(const ObjectRef&)
{
    guarded("UResumesPanel", "IValuePresenter_displayThis", [&] {
        // Existing connections show that this has run; connecting twice would run each handler
        // twice per signal.
        if (!m_rModel || !m_modelConnections.isEmpty())
            return;
        auto* model = m_rModel.get();
        m_modelConnections = {
            connect(model, &CDispatchesModel::QuerySaveBeforeClose, this,
                    [this](CDispatchesModel*, bool& GoAhead, bool& Cancel) { onQuerySaveBeforeClose(GoAhead, Cancel); }),
            connect(model, &CDispatchesModel::beforeRunningWizard, this,
                    [this](CDispatchesModel*, QObject* controller) { onBeforeRunningWizard(controller); }),
            connect(model, &CDispatchesModel::beforeRedisplayingHelpWindow, this,
                    [this](CDispatchesModel*, QObject* window) { onBeforeRedisplayingHelpWindow(window); }),
        };
    });
}

void UResumesPanel::makeTabs()
{
    guarded("UResumesPanel", "initTab", [&] {
        if (m_tabsMade)
            return;
        m_rManageTab = new CManageResumesTab;
        m_createTab = new CCreateResumesTab;
        // Adding the first tab and picking the second would each announce a tab change; these are
        // not the user's doing and are kept quiet.
        m_tabContainer->blockSignals(true);
        m_tabContainer->addTab(m_rManageTab, QIcon::fromTheme(QStringLiteral("folder-documents"),
                                                              QIcon::fromTheme(QStringLiteral("folder"))),
                               GString::rcString(8435));
        m_tabContainer->addTab(m_createTab, QIcon::fromTheme(QStringLiteral("document-new")), GString::rcString(8434));
        m_rManageTab->loadTab();
        m_createTab->loadTab();
        // The panel opens on the create tab, so the résumé folders are not read until the manage
        // tab is wanted.
        m_tabContainer->setCurrentIndex(1);
        m_tabContainer->blockSignals(false);
        connect(m_rManageTab, &CManageResumesTab::OnResumeEdit, this,
                [this](const QString& name) { onResumeEdit(name); });
        connect(m_rManageTab, &CManageResumesTab::OnResumeDeleteQuery, this,
                [this](bool& Cancel, const QString& name) { onResumeDeleteQuery(Cancel, name); });
        connect(m_rManageTab, &CManageResumesTab::OnResumeDelete, this, [this] { onResumeDelete(); });
        m_tabsMade = true;
    });
}

void UResumesPanel::afterAttach()
{
    guarded("UResumesPanel", "IPanel_attach", [&] {
        makeTabs();
        // Coming back to a panel left on the manage tab changes no tab, so the list has to be
        // reloaded here.
        if (m_tabContainer->currentIndex() == 0)
            m_rManageTab->loadResumes();
    });
}

void UResumesPanel::layoutInner(int width, int height) { m_tabContainer->setGeometry(0, 0, width, height); }

// Makes the tabs if need be, so a caller can use the tab before the panel has been attached.
CManageResumesTab* UResumesPanel::ManageTab()
{
    makeTabs();
    return m_rManageTab;
}

CCreateResumesTab* UResumesPanel::CreateTab()
{
    makeTabs();
    return m_createTab;
}

qint32 UResumesPanel::CurrentTab() const
{
    // Before its tabs are made the panel would open on the create tab.
    return guarded("UResumesPanel", "CurrentTab", 0,
                   [&] { return m_tabsMade ? qint32(m_tabContainer->currentIndex()) : qint32(1); });
}

void UResumesPanel::setCurrentTab(qint32 value)
{
    guarded("UResumesPanel", "CurrentTab", [&] {
        makeTabs();
        // An index outside the tabs is ignored and the current tab stays.
        if (value >= 0 && value < m_tabContainer->count())
            m_tabContainer->setCurrentIndex(value);
    });
}

void UResumesPanel::ResumeInstructions(const QString& InstructionsHeader, const QString& Instructions)
{
    guarded("UResumesPanel", "ResumeInstructions", [&] {
        makeTabs();
        if (m_rManageTab)
            m_rManageTab->setInstructions(InstructionsHeader, Instructions);
    });
}

void UResumesPanel::onResumeEdit(const QString& name)
{
    guarded("UResumesPanel", "m_rManageTab_OnResumeEdit", [&] {
        // One that cannot be read is told before the open one is closed.
        if (!m_rModel || !m_rModel->openable(name))
            return;
        // The dispatch in use is saved and closed without a question before the model switches to
        // the chosen one.
        CDispatch* active = m_rModel->Active();
        if (active && active->DispatchType() != dtNone) {
            active->save();
            active->CloseDispatch();
        }
        // The view changes only once the résumé is active; if that fails, the user stays with the
        // list.
        if (!m_rModel->setActive(name))
            return;
        if (const auto presenter = GAppParts::presenter())
            presenter->setState(24);
    });
}

void UResumesPanel::onResumeDeleteQuery(bool& Cancel, const QString& name)
{
    guarded("UResumesPanel", "m_rManageTab_OnResumeDeleteQuery", [&] {
        CDispatch* active = m_rModel ? m_rModel->Active() : nullptr;
        // Only deleting the résumé that is open now needs a second question. For any other name,
        // or with nothing open, the deletion goes ahead.
        if (!active || active->DispatchType() == dtNone || name != active->Name()) {
            Cancel = false;
            return;
        }
        if (GPlainBox::askYesNo(QStringLiteral("UResumesPanel.deleteOpen"), GPlainBox::Icon::Question, GString::rcString(8700),
                                GString::rcString(40400), EDefaultAnswer::No)
            == 6) {
            // The viewer removes the folder after this handler returns, so the dispatch must be
            // saved and closed by then and no longer be working in it.
            active->save();
            active->CloseDispatch();
            Cancel = false;
        } else {
            Cancel = true;
        }
    });
}

void UResumesPanel::onResumeDelete()
{
    guarded("UResumesPanel", "m_rManageTab_OnResumeDelete", [&] {
        // The folder was removed without going through the model, which therefore has to be told.
        if (m_rModel)
            m_rModel->notifyExternalChange();
    });
}

void UResumesPanel::onQuerySaveBeforeClose(bool& GoAhead, bool& Cancel)
{
    guarded("UResumesPanel", "m_rModel_QuerySaveBeforeClose",
            [&] { GSaveQuestion::answerQuery(m_rModel.get(), GoAhead, Cancel); });
}

void UResumesPanel::onBeforeRunningWizard(QObject* wizardController)
{
    guarded("UResumesPanel", "m_rModel_beforeRunningWizard", [&] {
        const auto view = GAppParts::view();
        // An object of another kind casts to null and the request is dropped.
        auto* controller = qobject_cast<INewDispatchController*>(wizardController);
        if (!view || !controller)
            return;
        QList<std::shared_ptr<IWindowLeaf>> leaves;
        // Either leaf may be absent; only those present go into the window tree.
        for (const auto& leaf : {controller->WizardLeaf(), controller->HelpLeaf()})
            if (leaf)
                leaves << leaf;
        view->setWindowTree(leaves, QStringLiteral("CResumesPanel.m_rModel_beforeRunningWizard"));
        view->displayWindowLeafs();
    });
}

void UResumesPanel::onBeforeRedisplayingHelpWindow(QObject* wizardController)
{
    guarded("UResumesPanel", "m_rModel_beforeRedisplayingHelpWindow", [&] {
        const auto view = GAppParts::view();
        auto* controller = qobject_cast<INewDispatchController*>(wizardController);
        const auto leaf = controller ? controller->HelpLeaf() : nullptr;
        if (!view || !leaf)
            return;
        // Adds the help leaf to the window as it stands, where onBeforeRunningWizard sets a whole
        // new tree.
        view->addWindowLeaf(leaf);
        view->displayWindowLeaf(leaf);
    });
}

void UResumesPanel::registerControl()
{
    // Registers a factory under this name, so the panel can be created from the name alone, with
    // the parent given at that time.
    GDynamicControls::registerControl(QStringLiteral("Pondril.UResumesPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UResumesPanel(parent); });
}
