#include "shell/UMailingLabelPanel.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CDispatchesModel.h"
#include "printing/CLabels.h"
#include "printing/CPictureDevice.h"
#include "printing/CVLabelsDisplay.h"
#include "shell/CAppModel.h"
#include "shell/GDynamicControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const char* const kUMailingLabelPanelModule = "UMailingLabelPanel";

QFont verdana(double points, bool bold)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

UMailingLabelPanel::UMailingLabelPanel(QWidget* parent) : UPanelFrame("UMailingLabelPanel", parent)
{
    // Laid out as designed, in twips.
    const auto px = [this](double twips) { return GUnits::toPixelsX(twips, this); };
    const auto py = [this](double twips) { return GUnits::toPixelsY(twips, this); };
    // The boxes paint their own white, so nothing of a panel shown before stays behind them.
    const auto paintWhite = [](QWidget* box) {
        box->setAutoFillBackground(true);
        QPalette white = box->palette();
        white.setColor(QPalette::Window, Qt::white);
        box->setPalette(white);
    };
    paintWhite(picContainer());
    // The page's title on the band the program's other pages open with.
    m_title = new QLabel(picContainer());
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(verdana(16, true));
    m_title->setStyleSheet(QStringLiteral("QLabel { color: white; background-color: #2f5597; padding: 12px 18px;"
                                          " background-image: url(%1); background-repeat: repeat-y; }")
                               .arg(GString::resourcePath(351, QStringLiteral("IMAGE"))));
    m_group = new QWidget(picContainer());
    m_group->setObjectName(QStringLiteral("picGroup"));
    m_group->setGeometry(0, 0, px(6375), py(6375));
    paintWhite(m_group);
    m_info = new HyperLabel(m_group, QStringLiteral("hlbInfo"));
    m_info->setGeometry(px(120), 0, px(6135), py(1755));
    m_info->setBackColor(0xFFFFFF);
    m_info->setFont(verdana(8.25, false));
    m_combo = new QComboBox(m_group);
    m_combo->setObjectName(QStringLiteral("cboLabels"));
    m_combo->setGeometry(px(120), py(1920), px(3915), py(315) + 4);
    m_command = new QPushButton(m_group);
    m_command->setObjectName(QStringLiteral("cmdNewLabel"));
    m_command->setGeometry(px(4140), py(1860), px(2115), py(345) + 4);
    m_command->setFont(verdana(9, false));
    m_sampleTitle = new QLabel(m_group);
    m_sampleTitle->setObjectName(QStringLiteral("lblSample"));
    m_sampleTitle->setGeometry(px(120), py(2400), px(6135), py(315));
    m_sampleTitle->setFont(verdana(8.25, true));
    m_shadow = new QLabel(m_group);
    m_shadow->setObjectName(QStringLiteral("lblShadow"));
    m_shadow->setAutoFillBackground(true);
    QPalette shade = m_shadow->palette();
    shade.setColor(QPalette::Window, QColor(0x60, 0x60, 0x60));
    m_shadow->setPalette(shade);
    m_shadow->setGeometry(px(180), py(4500), px(5835), py(1275));
    m_sample = new CPictureDevice(m_group);
    m_sample->setObjectName(QStringLiteral("picLabel"));
    m_sample->setGeometry(px(120), py(2820), px(5775), py(1455));
    QFont sampleFont = verdana(8.25, false);
    m_sample->QWidget::setFont(sampleFont);
}

UMailingLabelPanel::~UMailingLabelPanel() = default;

void UMailingLabelPanel::layoutInner(int width, int)
{
    const int band = m_title->sizeHint().height();
    m_title->setGeometry(0, 0, width, band);
    m_group->move(0, band + 14);
}

void UMailingLabelPanel::Create(const ObjectRef& model, const QString& caption)
{
    guarded(kUMailingLabelPanelModule, "IPanel_Create", [&] {
        initCaption(caption);
        m_title->setText(caption);
        displayThis(model);
    });
}

void UMailingLabelPanel::displayThis(const ObjectRef& model)
{
    guarded(kUMailingLabelPanelModule, "IValuePresenter_displayThis", [&] {
        if (m_built)
            return;
        const auto root = std::dynamic_pointer_cast<CAppModel>(model);
        m_root = root;
        const auto dispatches = root ? root->Dispatches() : nullptr;
        m_dispatches = dispatches;
        m_built = true;
        if (dispatches && dispatches->Active())
            followActive(true);
        if (!dispatches)
            return;
        connect(dispatches.get(), &CDispatchesModel::Created, this, [this] { followActive(true); });
        connect(dispatches.get(), &CDispatchesModel::Opened, this, [this] { followActive(true); });
        connect(dispatches.get(), &CDispatchesModel::ExternalChange, this, [this] { followActive(true); });
        connect(dispatches.get(), &CDispatchesModel::QuerySaveBeforeClose, this, [this] { followActive(false); });
        connect(dispatches.get(), &CDispatchesModel::Terminated, this, [this] { followActive(false); });
        // The preview shows the company the letter is written to.
        connect(dispatches.get(), &CDispatchesModel::CompanyChanged, this, [this] { followActive(false); });
        connect(dispatches.get(), &CDispatchesModel::AddressListChanged, this, [this] { followActive(false); });
    });
}

void UMailingLabelPanel::makeChooser()
{
    if (m_chooserMade || !m_built)
        return;
    m_chooserMade = true;
    guarded(kUMailingLabelPanelModule, "makeChooser", [&] {
        const auto root = m_root.lock();
        m_info->setHeader(true);
        m_info->setBorderStyle(3);
        m_info->setBorderColor(CColor().newNamedColor(138)->asOleColor());
        QFont header(QStringLiteral("SF Grandezza"));
        header.setPointSizeF(10);
        header.setBold(true);
        m_info->setHeaderFont(header);
        m_info->setHorizontalMargin(260);
        m_info->setVerticalMargin(270);
        m_info->setHeaderCaption(GString::rcString(40035));
        CDispatch* active = this->active();
        m_chooser = std::make_unique<CVLabelsDisplay>();
        // The catalogue's current sheet already follows the open dispatch.
        m_chooser->Create(m_group, m_combo, m_info, m_sampleTitle, m_shadow, m_sample, m_command,
                          root ? root->Labels() : nullptr, active ? active->PreviewAddressList() : nullptr);
        // Only a sheet the user picks is written into the dispatch.
        connect(m_chooser.get(), &CVLabelsDisplay::OnLabelChanged, this, [this] {
            guarded(kUMailingLabelPanelModule, "m_rLabelsDisplay_OnLabelChanged", [&] {
                if (CDispatch* d = this->active())
                    d->setLabelId(m_chooser->SelectedLabelId());
            });
        });
    });
}

CVLabelsDisplay* UMailingLabelPanel::chooser()
{
    makeChooser();
    return m_chooser.get();
}

QComboBox* UMailingLabelPanel::comboBox()
{
    makeChooser();
    return m_combo;
}

HyperLabel* UMailingLabelPanel::info()
{
    makeChooser();
    return m_info;
}

CPictureDevice* UMailingLabelPanel::sample()
{
    makeChooser();
    return m_sample;
}

QPushButton* UMailingLabelPanel::newLabelButton()
{
    makeChooser();
    return m_command;
}

void UMailingLabelPanel::followActive(bool selectStoredSheet)
{
    guarded(kUMailingLabelPanelModule, "m_rDispatches_Changed", [&] {
        CDispatch* active = this->active();
        if (!m_chooser) {
            // Not shown yet: only the catalogue follows (an id outside it changes nothing).
            const auto root = m_root.lock();
            if (selectStoredSheet && active && root && root->Labels())
                root->Labels()->SetCurrentLabel(active->LabelId());
            return;
        }
        // A stored id outside the catalogue leaves the current choice.
        if (selectStoredSheet && active)
            m_chooser->setSelectedLabelId(active->LabelId());
        m_chooser->setAddressList(active ? active->PreviewAddressList() : nullptr);
    });
}

CDispatch* UMailingLabelPanel::active() const
{
    const auto dispatches = m_dispatches.lock();
    return dispatches ? dispatches->Active() : nullptr;
}

void UMailingLabelPanel::registerControl()
{
    GDynamicControls::registerControl(QStringLiteral("Pondril.UMailingLabelPanel"),
                                      [](QWidget* parent) -> QWidget* { return new UMailingLabelPanel(parent); });
}
