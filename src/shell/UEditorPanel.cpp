/*
 * Hosts two EditorTab pages in a tab control and links the editor code to the main window through
 * registered callbacks. Create stores the model and the caption, then displayThis listens to the
 * model and refreshes the texts; makeTabs builds the pages later, on the first attach or the first
 * accessor that needs one. Titles and visibility set before that wait in m_tabTexts and
 * m_showCoverLetterTab, so the setters work in either order. Sizes arrive through resize or Qt's
 * resize event and end in layoutContent. The callbacks that need the application presenter look it
 * up at each call and do nothing, or answer null, while there is none.
 */
#include "shell/UEditorPanel.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/GIconTheme.h"
#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/IValuePresenter.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "editor/EditorTab.h"
#include "editor/CTxTextFormat.h"
#include "editor/GEditorCommands.h"
#include "editor/GFormatPainter.h"
#include "editor/GEditorHost.h"
#include "shell/GAppParts.h"
#include "wordproc/TxTextControl.h"
#include "core/registry/RegistryStore.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "shell/CFullScreenToggler.h"
#include "shell/CNullIPanel.h"
#include "shell/CPanels.h"
#include "shell/CPanelsPresenter.h"
#include "shell/GDynamicControls.h"
#include "shell/CUpdateFullScreenMode.h"
#include "shell/IAppPresenter.h"

#include <QIcon>
#include <QLabel>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>

namespace {

const char* kUEditorPanelModule = "UEditorPanel";
const QString kFiveBlanks = QStringLiteral("     ");

} // namespace

// Builds the empty frame only. Both children have the panel as parent, so Qt deletes them with it;
// the pages wait for makeTabs.
UEditorPanel::UEditorPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EditorPanel"));
    m_captionBar = new QLabel(this);
    // The caption names the dispatch: shown as typed, never as markup.
    m_captionBar->setTextFormat(Qt::PlainText);
    m_tabControl = new QTabWidget(this);
    m_tabControl->setObjectName(QStringLiteral("tabControl"));
    m_tabControl->setDocumentMode(false);
}

// Builds both pages once; every later call returns at the first test. The page pointer is set
// before any loading starts, so a call that comes back here while a page loads does not build a
// second pair.
void UEditorPanel::makeTabs()
{
    if (m_resumeTab)
        return;
    guarded(kUEditorPanelModule, "makeTabs", [&] {
        m_resumeTab = new EditorTab();
        m_resumeTab->setObjectName(QStringLiteral("resumeEditorTab"));
        m_coverLetterTab = new EditorTab();
        m_coverLetterTab->setObjectName(QStringLiteral("coverLetterEditorTab"));
        // Adding a page hands its ownership to the tab control. The order fixes the indexes, 0 for
        // the résumé and 1 for the cover letter, on which Editor and the setters rely.
        m_tabControl->addTab(m_resumeTab, GIconTheme::icon(QStringLiteral("x-office-document")), m_tabTexts[0]);
        m_tabControl->addTab(m_coverLetterTab, GIconTheme::icon(QStringLiteral("mail-message-new")), m_tabTexts[1]);
        m_tabControl->setTabVisible(1, m_showCoverLetterTab);
        // A tab chosen from the keyboard (Ctrl+Tab) hides the text that had
        // the focus; Qt would give it to the next control in the chain, the
        // new tab's font box, and the next letters would rename the font.
        connect(m_tabControl, &QTabWidget::currentChanged, this, [this](int index) {
            QWidget* focus = QApplication::focusWidget();
            // Focus moves only if it was already inside the pages. With the focus elsewhere, or on
            // the tab bar where the user may be stepping along with the arrow keys, it stays where
            // it is.
            if (!focus || !m_tabControl->isAncestorOf(focus) || m_tabControl->tabBar()->hasFocus())
                return;
            if (auto* tab = qobject_cast<EditorTab*>(m_tabControl->widget(index)); tab && tab->TxText()
                && tab->TxText()->isVisible())
                tab->TxText()->setFocus(Qt::TabFocusReason);
        });
        m_resumeTab->setDocType(0);
        m_coverLetterTab->setDocType(1);
        // The types first: each tab registers itself by its type.
        m_resumeTab->displayThis(m_model.get());
        m_coverLetterTab->displayThis(m_model.get());
        layoutContent();
    });
}

UEditorPanel::~UEditorPanel()
{
    // The handlers write to m_caption, which is destroyed before QObject would drop the
    // connections by itself, so they are cut here first.
    guardedRelease(kUEditorPanelModule, "UserControl_Terminate", [&] {
        for (const auto& c : m_connections)
            disconnect(c);
        m_registry.reset();
    });
}

void UEditorPanel::Create()
{
    guarded(kUEditorPanelModule, "Create", [&] {
        if (const auto version = GVersion::Current())
            setShowCoverLetterTab(version->ShowCoverLetterTab());
    });
}

// The width in twips, converted from the widget's pixels; 0 if the conversion throws.
float UEditorPanel::Width()
{
    return guarded(kUEditorPanelModule, "IPanel_Width", 0.0f, [&] { return float(GUnits::toTwipsX(width(), this)); });
}

void UEditorPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(kUEditorPanelModule, "IPanel_Create", [&] {
        Create();
        // A model of another type leaves m_model null. The panel then listens to nothing and shows
        // the bare caption.
        m_model = std::dynamic_pointer_cast<CDispatchesModel>(model);
        // Has to be stored before displayThis, because initGUI builds the caption strip from it.
        m_baseCaption = caption;
        displayThis(model);
    });
}

// Works from m_model, not from its argument, so Create must have stored the model first. It can
// run again for a new model: the old connections go before the new ones are made, otherwise one
// event would set the caption several times.
void UEditorPanel::displayThis(const ObjectRef&)
{
    guarded(kUEditorPanelModule, "IValuePresenter_displayThis", [&] {
        for (const auto& c : m_connections)
            disconnect(c);
        m_connections.clear();
        if (auto* model = m_model.get()) {
            m_connections = {
                connect(model, &CDispatchesModel::Created, this, [this] { m_caption.setText(m_baseCaption); }),
                connect(model, &CDispatchesModel::Opened, this, [this] { setCaption(); }),
                connect(model, &CDispatchesModel::SavedAs, this, [this] { setCaption(); }),
            };
        }
        initGUI();
        // Pages that exist already are given the new model here; pages not yet built receive it in
        // makeTabs.
        if (m_resumeTab) {
            m_resumeTab->displayThis(m_model.get());
            m_coverLetterTab->displayThis(m_model.get());
        }
    });
}

// Puts the caption and both tab titles back to their plain texts, so a text given earlier to
// setTabCaption is replaced.
void UEditorPanel::initGUI()
{
    guarded(kUEditorPanelModule, "initGUI", [&] {
        m_caption.Create(m_captionBar, m_baseCaption, 0);
        setAccessibleName(m_baseCaption);
        m_tabTexts[0] = GString::rcString(40060) + kFiveBlanks;
        m_tabTexts[1] = GString::rcString(40061) + kFiveBlanks;
        if (m_resumeTab) {
            m_tabControl->setTabText(0, m_tabTexts[0]);
            m_tabControl->setTabText(1, m_tabTexts[1]);
        }
    });
}

// With base caption Editor and an active dispatch named Acme the strip reads "Editor (Acme)". No
// model, no active dispatch or the type dtNone gives the base caption alone.
void UEditorPanel::setCaption()
{
    guarded(kUEditorPanelModule, "setCaption", [&] {
        const CDispatch* active = m_model ? m_model->Active() : nullptr;
        if (!active || active->DispatchType() == dtNone)
            m_caption.setText(m_baseCaption);
        else
            m_caption.setText(m_baseCaption + QStringLiteral(" (") + active->Name() + QStringLiteral(")"));
    });
}

// The text is stored even when no page exists, and makeTabs uses it later. Values of eTab other
// than 0 mean the cover letter: 2 takes string 40061 and index 1.
void UEditorPanel::setTabCaption(qint32 eTab, const QString& sCaption)
{
    guarded(kUEditorPanelModule, "TabCaption", [&] {
        const int id = eTab == 0 ? 40060 : 40061;
        const int index = eTab == 0 ? 0 : 1;
        m_tabTexts[index] = GString::rcString(id) + QStringLiteral(": ") + sCaption + kFiveBlanks;
        if (m_resumeTab)
            m_tabControl->setTabText(index, m_tabTexts[index]);
    });
}

QString UEditorPanel::TabCaption(qint32 eTab) const { return m_tabTexts[eTab == 0 ? 0 : 1]; }

bool UEditorPanel::ShowCoverLetterTab() const { return m_showCoverLetterTab; }

void UEditorPanel::setShowCoverLetterTab(bool value)
{
    guarded(kUEditorPanelModule, "ShowCoverLetterTab", [&] {
        m_showCoverLetterTab = value;
        // The page is hidden, not removed, so index 1 remains the cover letter's and the page
        // keeps its contents.
        if (m_resumeTab)
            m_tabControl->setTabVisible(1, value);
    });
}

EditorTab* UEditorPanel::resumeEditor()
{
    makeTabs();
    return m_resumeTab;
}

EditorTab* UEditorPanel::coverLetterEditor()
{
    makeTabs();
    return m_coverLetterTab;
}

QTabWidget* UEditorPanel::tabControl()
{
    makeTabs();
    return m_tabControl;
}

// Follows the tab the user has in front, building the pages if needed. Null means no page is
// current or building them failed, so callers have to test the result.
EditorTab* UEditorPanel::Editor()
{
    return guarded(kUEditorPanelModule, "Editor", static_cast<EditorTab*>(nullptr), [&]() -> EditorTab* {
        makeTabs();
        switch (m_tabControl->currentIndex()) {
        case 0:
            return m_resumeTab;
        case 1:
            return m_coverLetterTab;
        default:
            return nullptr;
        }
    });
}

TxTextControl* UEditorPanel::ActiveTxText()
{
    EditorTab* tab = Editor();
    return tab ? tab->TxText() : nullptr;
}

// Picks by document type whichever tab is in front, unlike ActiveTxText; types other than 0 mean
// the cover letter.
TxTextControl* UEditorPanel::TxTextOf(int docType)
{
    EditorTab* tab = docType == 0 ? resumeEditor() : coverLetterEditor();
    return tab ? tab->TxText() : nullptr;
}

QWidget* UEditorPanel::TxText()
{
    return guarded(kUEditorPanelModule, "IPanel_TxText", static_cast<QWidget*>(nullptr), [&] { return ActiveTxText(); });
}

// Falls back on the null panel's format object where the active text has no painter.
ObjectRef UEditorPanel::TxTextFormat()
{
    return guarded(kUEditorPanelModule, "IPanel_TxTextFormat", ObjectRef(), [&]() -> ObjectRef {
        if (const auto painter = GFormatPainter::of(ActiveTxText()))
            return painter;
        return CNullIPanel().TxTextFormat();
    });
}

// The order matters: the pages must exist before they are laid out and selected, and resize may
// change the parent, which hides a Qt widget, so show comes after it. Each attach starts on the
// résumé tab.
void UEditorPanel::attach(QWidget* container)
{
    guarded(kUEditorPanelModule, "IPanel_attach", [&] {
        makeTabs();
        resize(container);
        m_tabControl->setCurrentIndex(0);
        raise();
        show();
        showFullScreenTip();
    });
}

// The tip has two limits, once for this panel object and a count kept in the registry. The flag is
// set before the guarded work, so a failing registry is not tried again at the next attach.
void UEditorPanel::showFullScreenTip()
{
    if (m_tipShown)
        return;
    m_tipShown = true;
    guarded(kUEditorPanelModule, "setRegistry", [&] {
        if (!m_registry) {
            m_registry = std::make_unique<CRegistry>();
            m_registry->setRootKey(HKEY_CURRENT_USER);
            m_registry->OpenKey(GApp::RegistryRootKey());
        }
        const QString name = QStringLiteral("FullScreenAnnoyances");
        const qint32 shown = m_registry->ReadLong(name);
        // From a stored count of 0 the tip is shown at 0, 1 and 2, which writes 1, 2 and 3; at 3
        // it stops, so it appears three times in all.
        if (shown > 2)
            return;
        if (const auto presenter = GAppParts::presenter())
            presenter->setPopupMessage(GString::rcString(7908));
        m_registry->WriteLong(name, shown + 1);
    });
}

// Only hides the panel. Parent, pages and connections remain, so the next attach finds everything
// in place.
void UEditorPanel::detach()
{
    guarded(kUEditorPanelModule, "IPanel_detach", [&] {
        hide();
        lower();
    });
}

void UEditorPanel::resize(QWidget* container)
{
    // Layout failures are ignored.
    try {
        if (!container)
            return;
        // Setting a parent hides the widget, so it is done only when the container really changes;
        // otherwise every resize would hide a visible panel.
        if (parentWidget() != container)
            QWidget::setParent(container);
        setGeometry(0, 0, container->width(), container->height());
        if (m_observer)
            m_observer->notifyResize(*this);
        // Called directly because setGeometry with an unchanged size sends no resize event.
        layoutContent();
    } catch (...) {
    }
}

void UEditorPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// Gives the tab control what is left below the caption. With a margin of 10 and a caption strip
// over rows 0 to 19, the tabs start at 30; in a panel of 400 by 300 they get 380 by 260. Sizes
// stop at 0 in a panel smaller than its margins.
void UEditorPanel::layoutContent()
{
    const int margin = GUnits::toPixelsX(10, this);
    int top = margin;
    // The bottom of a QRect is its last row, one less than the top plus the height, hence the 1.
    if (m_caption.visible())
        top = m_captionBar->geometry().bottom() + 1 + margin;
    m_tabControl->setGeometry(margin, top, qMax(0, width() - 2 * margin), qMax(0, height() - top - margin));
}

void UEditorPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UEditorPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UEditorPanel(parent); });
    // Once: a later main window must not undo what was installed since.
    static const bool installed = (installEditorHost(), true);
    Q_UNUSED(installed);
}

void UEditorPanel::installEditorHost()
{
    GEditorCommands::registerCommand(QStringLiteral("CFullScreenToggler"), [](const EditorActionContext&) {
        auto command = std::make_shared<CFullScreenToggler>();
        command->Create(QVariant());
        return std::shared_ptr<IAction>(command);
    });
    GEditorCommands::registerRule(QStringLiteral("CUpdateFullScreenMode"), [](const EditorActionContext& c) {
        auto rule = std::make_shared<CUpdateFullScreenMode>();
        // The rule expects one flat list: the control first, as a QObject pointer, then the
        // context's values in their order.
        rule->Create(QVariantList{QVariant::fromValue(static_cast<QObject*>(c.control))} + c.values);
        return std::shared_ptr<IAction>(rule);
    });
    GEditorHost::setEditorPanelLookup([]() -> IEditorPanel* {
        const auto presenter = GAppParts::presenter();
        const auto panels = presenter && presenter->PanelsPresenter() ? presenter->PanelsPresenter()->Panels() : nullptr;
        // Existence is tested first, so that asking for the editor never requests a panel that is
        // not there. The caller gets a plain pointer and does not own the panel.
        if (!panels || !panels->Exists(24))
            return nullptr;
        return dynamic_cast<IEditorPanel*>(panels->Panel(24).get());
    });
    GEditorHost::setEditorCheck([](const ObjectRef& registry) {
        // The editor passes the registry as a general object; null or another type counts as no
        // editor active.
        const auto panels = std::dynamic_pointer_cast<CPanels>(registry);
        const auto active = panels ? panels->Active() : nullptr;
        return active && active->isEditor();
    });
    GEditorHost::setStatusBarSink([](const QString& text) {
        if (const auto presenter = GAppParts::presenter())
            presenter->setStatusBarMessage(text);
    });
    GEditorHost::setTabRegistrar([](EditorTab* tab) {
        const auto presenter = GAppParts::presenter();
        if (!presenter || !tab)
            return;
        // The tab belongs to its panel; the presenter only points at it.
        const ObjectRef ref(static_cast<IObject*>(tab), [](IObject*) {});
        // DocType decides the slot, which is why makeTabs sets both types before the pages load.
        if (tab->DocType() == 1)
            presenter->setCoverLetterPresenter(ref);
        else
            presenter->setResumePresenter(ref);
    });
}
