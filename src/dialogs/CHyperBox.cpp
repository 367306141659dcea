/*
 * Lays out the common part of two dialogs: a frame filling the window, a rich label with a header,
 * and a bottom row for buttons. A derived class passes its name to the constructor, adds its
 * buttons with makeButton, and calls prepare before each showing. Button texts, click handling and
 * the modal run are left to the derived class. Errors signalled by the frame are reported under
 * the derived box's name.
 */
#include "dialogs/CHyperBox.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "widgets/common/GradientFrameX.h"
#include "services/GApp.h"
#include "services/GError.h"

#include <QPushButton>

namespace {

// The layout in twips.
constexpr int kWidth = 8400;
constexpr int kHeight = 3735;
// The label ends at 60 + 8235 = 8295 twips, which leaves 105 on the right.
constexpr int kLabelLeft = 60;
constexpr int kLabelTop = 120;
constexpr int kLabelWidth = 8235;
constexpr int kLabelHeight = 2955;
// The label ends at 120 + 2955 = 3075, so the gap above the buttons is 165; they end at 3615, 120
// above the window's bottom.
constexpr int kButtonTop = 3240;
constexpr int kButtonWidth = 2055;
constexpr int kButtonHeight = 375;

} // namespace

CHyperBox::CHyperBox(const QString& name, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    // Also read by GradientFrameX_OnError, so it must tell the derived boxes apart.
    setObjectName(name);
    setFixedSize(GUnits::toPixelsX(kWidth, this), GUnits::toPixelsY(kHeight, this));
    m_gradientFrameX = new GradientFrameX(this);
    m_gradientFrameX->setObjectName(QStringLiteral("GradientFrameX"));
    // Taken after setFixedSize, because rect() has to be the final size; no layout adjusts the
    // frame later.
    m_gradientFrameX->setGeometry(rect());
    m_hblMessage = new HyperLabel(m_gradientFrameX, QStringLiteral("hblMessage"));
    m_hblMessage->setAutoNavigate(false);
    m_hblMessage->setBackColor(0xFFFFFF);
    m_hblMessage->setFont(GDialogLook::font(QStringLiteral("Verdana"), 9.75));
    m_hblMessage->setBorderStyle(3);
    m_hblMessage->setHorizontalMargin(110);
    m_hblMessage->setVerticalMargin(110);
    m_hblMessage->setHeader(true);
    m_hblMessage->setHeaderFont(GDialogLook::font(QStringLiteral("MS Sans Serif"), 9.75, true));
    m_hblMessage->setGeometry(GUnits::toPixelsX(kLabelLeft, this), GUnits::toPixelsY(kLabelTop, this),
                              GUnits::toPixelsX(kLabelWidth, this), GUnits::toPixelsY(kLabelHeight, this));
    connect(m_gradientFrameX, &GradientFrameX::OnError, this, &CHyperBox::GradientFrameX_OnError);
}

CHyperBox::~CHyperBox() = default;

QPushButton* CHyperBox::makeButton(const QString& name, int leftTwips, const QFont& font)
{
    // A child of the frame, which starts at the window's corner, so window coordinates hold here
    // too. The caller must set the text and connect the click.
    auto* button = new QPushButton(m_gradientFrameX);
    button->setObjectName(name);
    button->setFont(font);
    button->setGeometry(GUnits::toPixelsX(leftTwips, this), GUnits::toPixelsY(kButtonTop, this),
                        GUnits::toPixelsX(kButtonWidth, this), GUnits::toPixelsY(kButtonHeight, this));
    return button;
}

void CHyperBox::prepare(const QString& header, const QString& text)
{
    // Title, icon and texts are set at each showing, so a box used twice carries nothing over from
    // the earlier message.
    setWindowTitle(GString::rcString(8700));
    setWindowIcon(GDialogLook::productIcon());
    m_hblMessage->setHeaderCaption(header);
    m_hblMessage->setBorderColor(CColor().newNamedColor(ENamedColor::DarkSkyBlue)->asOleColor());
    m_hblMessage->setCaption(text);
}

void CHyperBox::GradientFrameX_OnError(const QString& description)
{
    GError::reportError(0, description, 0, objectName(), QStringLiteral("GradientFrameX_OnError"),
                        GApp::copyDebugFiles({}));
}
