#include "shell/UHelpPanel.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/CSilentPresenter.h"
#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/IValueModel.h"
#include "core/IValuePresenter.h"
#include "mail/CDebugInfoSender.h"
#include "services/GUrl.h"
#include "shell/GDynamicControls.h"
#include "shell/IAppPresenter.h"

namespace {

HyperLabel* helpLabel(QWidget* parent, double points, int namedColor, int hMargin, int vMargin, int header)
{
    auto* label = new HyperLabel(parent);
    label->setAutoNavigate(false);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    label->setFont(font);
    label->setBackColor(0xffffff);
    label->setHeader(true);
    label->setHeaderFont(QFont(QStringLiteral("SF Grandezza"), 10, QFont::Bold));
    label->setBorderStyle(3);
    label->setBorderColor(CColor::getColor(CColor::namedColorHtml(namedColor)));
    label->setHorizontalMargin(hMargin);
    label->setVerticalMargin(vMargin);
    label->setHeaderCaption(GString::rcString(header));
    return label;
}

// The tip as the label shows it: the text, its author when it has one, and the link to the next.
QString tipCaption(const QString& tip)
{
    const CString parts(tip);
    QString caption = QStringLiteral("[i]") + parts.SubField(QStringLiteral("t")) + QStringLiteral("[/i]");
    const QString author = parts.SubField(QStringLiteral("a"));
    if (!author.isEmpty())
        caption += QStringLiteral("[][b]") + author + QStringLiteral("[/b]");
    return caption + QStringLiteral("[][][url=nexttip]") + GString::rcString(40003) + QStringLiteral("[/url]");
}

void runDebugInfoSender()
{
    // The user is asked before anything is sent.
    CDebugInfoSender sender;
    sender.Create(true);
    sender.exe();
}

} // namespace

UHelpPanel::UHelpPanel(QWidget* parent) : UPanelFrame("UHelpPanel", parent)
{
    picContainer()->setAutoFillBackground(true);
    QPalette white = picContainer()->palette();
    white.setColor(QPalette::Window, Qt::white);
    picContainer()->setPalette(white);
    m_hblTips = helpLabel(picContainer(), 9, 138, 260, 270, 40000);
    m_hblHelp = helpLabel(picContainer(), 9.75, 139, 260, 270, 40002);
    m_hblLinks = helpLabel(picContainer(), 9, 141, 60, 10, 40001);
    m_hblTips->setObjectName(QStringLiteral("hblTips"));
    m_hblHelp->setObjectName(QStringLiteral("hblHelp"));
    m_hblLinks->setObjectName(QStringLiteral("hblLinks"));
    connect(m_hblTips, &HyperLabel::HyperlinkClick, this, [this] { hblTips_HyperlinkClick(); });
    connect(m_hblHelp, &HyperLabel::HyperlinkClick, this, [this](const QString& url) { hblHelp_HyperlinkClick(url); });
    connect(m_hblLinks, &HyperLabel::HyperlinkClick, this, [this](const QString& url) { hblLinks_HyperlinkClick(url); });
}

void UHelpPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded("UHelpPanel", "IPanel_Create", [&] {
        m_model = model;
        initCaption(caption);
        displayThis(model);
    });
}

void UHelpPanel::displayThis(const ObjectRef& model)
{
    guarded("UHelpPanel", "IValuePresenter_displayThis", [&] {
        m_tips.loadTips(760);
        const auto tip = m_tips.tipText();
        showTip(tip ? tip->Text() : QString());
        const auto version = GVersion::Current();
        m_hblHelp->setCaption(version ? version->HelpPanelHyperCaption() : QString());
        m_hblLinks->setCaption(GString::rcFile(770, QStringLiteral("HYPERLABEL_CAPTIONS")));
        if (const auto valueModel = std::dynamic_pointer_cast<IValueModel>(model))
            valueModel->subscribeMe(std::make_shared<CSilentPresenter>());
    });
}

void UHelpPanel::showTip(const QString& tip) { m_hblTips->setCaption(tipCaption(tip)); }

void UHelpPanel::hblTips_HyperlinkClick()
{
    guarded("UHelpPanel", "hblTips_HyperlinkClick", [&] { showTip(m_tips.nextTip()); });
}

void UHelpPanel::hblLinks_HyperlinkClick(const QString& url)
{
    guarded("UHelpPanel", "hblLinks_HyperlinkClick", [&] {
        if (url.contains(QStringLiteral("http"), Qt::CaseInsensitive))
            GUrl::RunUrl(url, window());
        else if (url.compare(QStringLiteral("senddebuginfo"), Qt::CaseInsensitive) == 0)
            runDebugInfoSender();
    });
}

void UHelpPanel::hblHelp_HyperlinkClick(const QString& url)
{
    guarded("UHelpPanel", "hblHelp_HyperlinkClick", [&] {
        static const std::pair<const char*, qint32> guides[] = {
            {"whatiscareerlog", 10}, {"fillincareerlog", 11}, {"createresume", 12}, {"editresume", 13},
            {"answer", 14},          {"upload", 15},          {"search", 16},
        };
        const QString link = url.toLower();
        if (link == QStringLiteral("senddebuginfo")) {
            runDebugInfoSender();
            return;
        }
        for (const auto& [name, state] : guides) {
            if (link != QLatin1String(name))
                continue;
            const auto version = GVersion::Current();
            if (const auto presenter =
                    version ? std::dynamic_pointer_cast<IAppPresenter>(version->AppPresenter()) : nullptr)
                presenter->setState(state);
            return;
        }
    });
}

void UHelpPanel::layoutInner(int width, int height)
{
    // Twips, as the labels' places are given.
    const int W = GUnits::toTwipsX(width, this);
    const int H = GUnits::toTwipsY(height, this);
    const auto px = [this](int twips) { return GUnits::toPixelsX(twips, this); };
    const auto py = [this](int twips) { return GUnits::toPixelsY(twips, this); };
    const int tipsHeight = std::max(m_hblTips->height(), py(2200));
    m_hblTips->setGeometry(px(150), py(170), std::max(0, px(W - 4650)), tipsHeight);
    const int helpTop = m_hblTips->geometry().bottom() + 1 + py(150);
    m_hblHelp->setGeometry(px(150), helpTop, m_hblTips->width(),
                           std::max(0, py(H) - m_hblTips->height() - py(850)));
    m_hblLinks->setGeometry(px(W - 4400), py(170), px(4230),
                            std::max(0, m_hblHelp->geometry().bottom() + 1 - py(150)));
}

void UHelpPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UHelpPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UHelpPanel(parent); });
}
