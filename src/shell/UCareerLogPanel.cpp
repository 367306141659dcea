#include "shell/UCareerLogPanel.h"

#include "model/careerdata/CCareerLogReport.h"
#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/IAction.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/CPair.h"
#include "core/GPair.h"
#include "core/IValuePresenter.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/HtmlView.h"
#include "shell/CActionLinkBehaviors.h"
#include "shell/CPersonalInfoEditor.h"
#include "shell/GActions.h"
#include "shell/GDynamicControls.h"
#include "shell/GWizardWindows.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

// Tells the panel of the career log's changes; the model holds it, so it holds the panel weakly.
class CCareerLogPresenter : public IValuePresenter {
public:
    explicit CCareerLogPresenter(UCareerLogPanel* panel) : m_panel(panel) {}
    void Create(const ObjectRef&) override {}
    void displayThis(const ObjectRef&) override {}
    void beforeChange(IValueModel&) override {}
    void Changed(IValueModel&) override
    {
        if (m_panel)
            m_panel->Changed();
    }

private:
    QPointer<UCareerLogPanel> m_panel;
};

const int kEditTags[] = {10, 50, 40, 42, 43, 52, 61, 62, 63, 54, 67, 66, 68};
// The field whose page edits the personal data (fields 500 to 508).
constexpr int kPersonalDataTag = 502;

// Whether the edition has the personal-data page: the Spanish family, the one whose
// country boxes show no country names, has it; asking the others for it is an error.
bool editionHasPersonalData(IVersion& version)
{
    QObject probe;
    version.setCountryNames(&probe);
    return !probe.property("countryNames").toBool();
}

} // namespace

// Opens the personal-information wizard on the one page that edits a section.
class CCareerLogFieldEditor : public IHtmLayoutBehavior {
public:
    explicit CCareerLogFieldEditor(std::weak_ptr<CPersonalInfoComposite> model) : m_model(std::move(model)) {}
    void OnEvent(HtmlView*, const QString& href, int eventType, bool& handled) override
    {
        guarded("CCareerLogFieldEditor", "IHtmLayoutBehavior_OnEvent", [&] {
            if (eventType != HyperlinkClick)
                return;
            bool ok = false;
            const int tag = href.mid(href.lastIndexOf(QLatin1Char(':')) + 1).toInt(&ok);
            const auto version = GVersion::Current();
            const auto model = m_model.lock();
            if (!ok || !version || !model)
                raiseError(13, QStringLiteral("CCareerLogFieldEditor"), QStringLiteral("Cannot edit ") + href);
            CPersonalInfoEditor::run(*model, tag);
            handled = true;
        });
    }

private:
    std::weak_ptr<CPersonalInfoComposite> m_model;
};

UCareerLogPanel::UCareerLogPanel(QWidget* parent) : UHtmlPanel("UCareerLogPanel", parent) {}

UCareerLogPanel::~UCareerLogPanel()
{
    listenToWizards(false);
}

void UCareerLogPanel::listenToWizards(bool listen)
{
    if (m_model) {
        m_model->beforeRunningWizard.disconnect(m_wizardId);
        m_model->beforeRedisplayingHelpWindow.disconnect(m_helpId);
    }
    m_wizardId = m_helpId = 0;
    if (!listen || !m_model)
        return;
    // The wizard's windows go into the main window's tree before the wizard starts.
    m_wizardId = m_model->beforeRunningWizard.connect([this](const std::shared_ptr<IWizardController>& controller) {
        guarded(m_className, "m_rModel_beforeRunningWizard", [&] {
            GWizardWindows::placeWizard(controller, QStringLiteral("CareerLogPanel.m_rModel_beforeRunningWizard"));
        });
    });
    m_helpId = m_model->beforeRedisplayingHelpWindow.connect([this](const ObjectRef& helpWindow) {
        guarded(m_className, "m_rModel_beforeRedisplayingHelpWindow",
                [&] { GWizardWindows::placeHelpWindow(helpWindow); });
    });
}

void UCareerLogPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        initCaption(caption);
        listenToWizards(false);
        m_model = std::dynamic_pointer_cast<CPersonalInfoComposite>(model);
        if (const auto version = GVersion::Current())
            setLoader(version->CareerLogLoader());
        if (!m_afterWizardAction)
            m_afterWizardAction = GActions::makeAppViewStateChanger(17);
        displayThis(model);
    });
}

void UCareerLogPanel::displayThis(const ObjectRef&)
{
    guarded(m_className, "IValuePresenter_displayThis", [&] {
        m_ready = false;
        // The career log answers the subscription with a change at once; not yet ready for it.
        m_presenter = std::make_shared<CCareerLogPresenter>(this);
        if (m_model)
            m_model->subscribeMe(m_presenter);
        makeRouter();
        listenToWizards(true);
        m_router->addBehavior(QStringLiteral("code:newCareerLog"), std::make_shared<CCareerLogMakerBehavior>());
        const auto editor = std::make_shared<CCareerLogFieldEditor>(m_model);
        for (int tag : kEditTags)
            m_router->addBehavior(QStringLiteral("code:") + QString::number(tag), editor);
        const auto version = GVersion::Current();
        if (version && editionHasPersonalData(*version))
            m_router->addBehavior(QStringLiteral("code:") + QString::number(kPersonalDataTag), editor);
        m_ready = true;
    });
}

void UCareerLogPanel::afterAttach()
{
    if (!m_built) {
        buildPage();
        m_built = true;
    }
}

void UCareerLogPanel::Changed()
{
    guarded(m_className, "IValuePresenter_Changed", [&] {
        if (!m_ready)
            return;
        buildPage();
        m_built = true;
        if (m_afterWizardAction)
            m_afterWizardAction->exe();
    });
}

void UCareerLogPanel::buildPage()
{
    QScrollBar* bar = browser()->textBrowser()->verticalScrollBar();
    const int position = bar->value();
    const QString page = guarded(m_className, "replaceMetaStrings", QString(), [&] {
        const auto version = GVersion::Current();
        const auto active = m_model ? m_model->getActive() : nullptr;
        if (!version || !active || !active->DB())
            raiseError(91, QStringLiteral("UCareerLogPanel"), QStringLiteral("No active career log"));
        // A damaged log kept as it is shows nothing of itself: it says so, and how to begin anew.
        if (m_model->keptDamaged())
            return QStringLiteral("<html><body><h2>%1</h2><p>%2</p><p><a href=\"code:newCareerLog\">%3 &raquo;</a></p>"
                                  "</body></html>")
                .arg(GString::rcString(40057).toHtmlEscaped(), GString::rcString(48670).toHtmlEscaped(),
                     GString::rcString(48671).toHtmlEscaped());
        return CCareerLogReport::fill(version->CareerLogHtml(), *active->DB(), editionHasPersonalData(*version));
    });
    browser()->loadHtml(page);
    if (position > 0)
        bar->setValue(position);
}

void UCareerLogPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UCareerLogPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UCareerLogPanel(parent); });
}
