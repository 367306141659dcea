#include "shell/UTabbedOptionsPanel.h"

#include "model/careerdata/CPersonalInfoComposite.h"
#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "core/CSilentPresenter.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"
#include "mail/UEmailSettings.h"
#include "printing/UPaperSize.h"
#include "shell/CAppModel.h"
#include "shell/GDynamicControls.h"
#include "shell/IAppPresenter.h"
#include "shell/IAppView.h"
#include "shell/UGreetingsPreferencesView.h"
#include "shell/UResumeSettings.h"

#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// A tab shows its page's colour as a small swatch before its caption.
QIcon swatch(qint32 rgb)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(CColor::toQColor(rgb).darker(130));
    p.setBrush(CColor::toQColor(rgb));
    p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 3, 3);
    return QIcon(pixmap);
}

// A long caption on two lines, broken at the blank nearest its middle.
QString onTwoLines(const QString& caption)
{
    constexpr qsizetype kLongCaption = 20;
    if (caption.size() <= kLongCaption)
        return caption;
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    if (best < 0)
        return caption;
    return caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

constexpr qint32 kSimpleBackColor = 199 + 256 * 205 + 65536 * 219;
constexpr qint32 kSimpleBorderColor = 255 + 256 * 125 + 65536 * 2;

} // namespace

UTabbedOptionsPanel::UTabbedOptionsPanel(QWidget* parent) : UTabbedOptionsPanel("UTabbedOptionsPanel", false, parent) {}

UTabbedOptionsPanel::UTabbedOptionsPanel(const char* className, bool simple, QWidget* parent)
    : UPanelFrame(className, parent), m_simple(simple)
{
    m_options = new QTabWidget(picContainer());
    m_options->setObjectName(QStringLiteral("Options"));
    m_options->setDocumentMode(false);
    m_options->setUsesScrollButtons(true);
    // The tab bar's arrows scroll its tabs for the mouse; from the keyboard its own arrow
    // keys do, so the buttons are no Tab stops (typing there would go nowhere).
    for (QToolButton* scroll : m_options->tabBar()->findChildren<QToolButton*>())
        scroll->setFocusPolicy(Qt::NoFocus);
    // The sibling product sets its pages up at once; the full panel makes them when it
    // first shows or is first asked for them, so the start does not pay for them.
    if (simple)
        makePages();
}

void UTabbedOptionsPanel::makePages()
{
    if (m_pagesMade)
        return;
    m_pagesMade = true;
    if (!m_simple) {
        m_emailSettings = new UEmailSettings;
        m_resumeSettings = new UResumeSettings;
        m_coverSettings = new UCoverLetterSettings;
    }
    m_addressingSettings = new UGreetingsPreferencesView;
    m_paperSizeSettings = new UPaperSize;
    if (!m_simple) {
        connect(m_emailSettings, &UEmailSettings::KeptToEdit, this, [this] {
            if (!isVisible())
                showTab(qint32(m_options->indexOf(m_emailSettings)));
        });
        m_options->addTab(m_emailSettings, QString());
        m_options->addTab(m_resumeSettings, QString());
        m_options->addTab(m_coverSettings, QString());
    }
    m_options->addTab(m_addressingSettings, QString());
    m_options->addTab(m_paperSizeSettings, QString());
}

UTabbedOptionsPanel::~UTabbedOptionsPanel() = default;

USimpleTabbedPreferencesPanel::USimpleTabbedPreferencesPanel(QWidget* parent)
    : UTabbedOptionsPanel("USimpleTabbedPreferencesPanel", true, parent)
{
}

void UTabbedOptionsPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(m_className, "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        displayThis(model);
    });
}

void UTabbedOptionsPanel::displayThis(const ObjectRef& model)
{
    guarded(m_className, "IValuePresenter_displayThis", [&] {
        if (const auto valueModel = std::dynamic_pointer_cast<IValueModel>(model))
            valueModel->subscribeMe(std::make_shared<CSilentPresenter>());
        if (m_simple) {
            initGUI();
            raise();
        }
    });
}

void UTabbedOptionsPanel::initTab(int index, QWidget* page, int captionId, qint32 colour)
{
    if (m_captions.size() <= index)
        m_captions.resize(index + 1);
    m_captions[index] = GString::rcString(captionId);
    m_options->setTabText(index, m_captions[index]);
    if (m_laidOutWidth > 0)
        fitTabCaptions(m_laidOutWidth);
    m_options->setTabIcon(index, swatch(colour));
    Q_UNUSED(page);
}

void UTabbedOptionsPanel::initGUI()
{
    guarded(m_className, "initGUI", [&] {
        makePages();
        if (m_simple) {
            m_paperSizeSettings->Create();
            m_addressingSettings->setColor(kSimpleBackColor);
            m_addressingSettings->setBorderColor(kSimpleBorderColor);
            m_paperSizeSettings->setColor(kSimpleBackColor);
            m_paperSizeSettings->setBorderColor(kSimpleBorderColor);
            initTab(0, m_addressingSettings, 8287, m_addressingSettings->BorderColor());
            initTab(1, m_paperSizeSettings, 41050, m_paperSizeSettings->BorderColor());
            m_options->setCurrentIndex(0);
            return;
        }
        m_coverSettings->Create();
        m_emailSettings->Create();
        m_paperSizeSettings->Create();
        m_resumeSettings->Create();
        m_addressingSettings->loadLocaleDefaults();
        const auto model = std::dynamic_pointer_cast<CAppModel>(m_model.lock());
        if (model && model->careerLog())
            m_emailSettings->setEmailAddress(model->careerLog()->Email());
        initTab(0, m_emailSettings, 40033, m_emailSettings->Color());
        initTab(1, m_resumeSettings, 8192, m_resumeSettings->Color());
        initTab(2, m_coverSettings, 8193, m_coverSettings->Color());
        initTab(3, m_addressingSettings, 8287, m_addressingSettings->BorderColor());
        initTab(4, m_paperSizeSettings, 41050, m_paperSizeSettings->BorderColor());
        m_options->setCurrentIndex(0);
    });
}

void UTabbedOptionsPanel::afterAttach()
{
    guarded(m_className, "IPanel_attach", [&] {
        if (m_simple)
            m_addressingSettings->loadLocaleDefaults();
        else
            initGUI();
    });
}

void UTabbedOptionsPanel::layoutInner(int width, int height)
{
    m_options->setGeometry(0, 0, width, height);
    m_laidOutWidth = width;
    fitTabCaptions(width);
}

void UTabbedOptionsPanel::fitTabCaptions(int width)
{
    // One line each while every tab fits; otherwise the long captions take two lines,
    // so no tab hides behind the scroll arrows.
    for (bool twoLines : {false, true}) {
        for (int i = 0; i < m_captions.size() && i < m_options->count(); ++i)
            m_options->setTabText(i, twoLines ? onTwoLines(m_captions.at(i)) : m_captions.at(i));
        if (m_options->tabBar()->sizeHint().width() <= width)
            return;
    }
}

qint32 UTabbedOptionsPanel::CurrentTab() const
{
    // Before its pages are made the panel would open on the first tab.
    return guarded(m_className, "CurrentTab", 0, [&] { return m_pagesMade ? qint32(m_options->currentIndex()) : 0; });
}

void UTabbedOptionsPanel::setCurrentTab(qint32 value)
{
    guarded(m_className, "CurrentTab", [&] {
        makePages();
        if (value >= 0 && value < m_options->count())
            m_options->setCurrentIndex(value);
    });
}

void UTabbedOptionsPanel::registerControls()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UTabbedOptionsPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UTabbedOptionsPanel(parent); });
    GDynamicControls::registerControl(QStringLiteral("Pondril.USimpleTabbedPreferencesPanel"), [](QWidget* parent) -> QWidget* {
        return new USimpleTabbedPreferencesPanel(parent);
    });
}

void UTabbedOptionsPanel::showTab(qint32 tab)
{
    guarded("UTabbedOptionsPanel", "showTab", [&] {
        const auto version = GVersion::Current();
        if (!version)
            return;
        if (const auto presenter = std::dynamic_pointer_cast<IAppPresenter>(version->AppPresenter()))
            presenter->setState(27);
        if (const auto view = std::dynamic_pointer_cast<IAppView>(version->AppView()))
            if (auto* options = dynamic_cast<UTabbedOptionsPanel*>(view->Panel(QStringLiteral("PreferencesPanel"))))
                options->setCurrentTab(tab);
    });
}

QTabWidget* UTabbedOptionsPanel::Options() { return made(m_options); }
UGreetingsPreferencesView* UTabbedOptionsPanel::AddressingSettings() { return made(m_addressingSettings); }
UPaperSize* UTabbedOptionsPanel::PaperSizeSettings() { return made(m_paperSizeSettings); }
UResumeSettings* UTabbedOptionsPanel::ResumeSettings() { return made(m_resumeSettings); }
UCoverLetterSettings* UTabbedOptionsPanel::CoverSettings() { return made(m_coverSettings); }
UEmailSettings* UTabbedOptionsPanel::EmailSettings() { return made(m_emailSettings); }
