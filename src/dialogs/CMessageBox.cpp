/*
 * Shows a message in a window whose height follows its text. The constructor builds the frame,
 * label and button at a designed size; for each message, prepare resets the label and ShowMessage
 * sets the text and runs the box modally. When the label signals a new height, the handler resizes
 * the window and frame, moves the button and centres the box again. The same object serves one
 * message after another, so its size and last handled height carry over between showings.
 */
#include "dialogs/CMessageBox.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "widgets/common/GradientFrameX.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QPushButton>

namespace {

// The layout in twips.
constexpr int kMessageBoxWidth = 7965;
constexpr int kMessageBoxLabelLeft = 75;
constexpr int kMessageBoxLabelTop = 75;
constexpr int kMessageBoxLabelWidth = 7815;
constexpr int kMessageBoxLabelHeight = 1365;
// 5925 + 1965 = 7890, the same right edge as the label's 75 + 7815, with 75 twips left to the
// window's side.
constexpr int kButtonLeft = 5925;
constexpr int kMessageBoxButtonWidth = 1965;
constexpr int kMessageBoxButtonHeight = 390;
constexpr int kButtonBottomGap = 75;
// The room below the label for the button and the margins.
constexpr int kBelowLabel = 600;
// The label reports its height with this much added.
constexpr int kReportedExtra = 500;

} // namespace

CMessageBox::CMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    guarded("CMessageBox", "Form_Initialize", [&] {
        setObjectName(QStringLiteral("CMessageBox"));
        setFont(GDialogLook::font(QStringLiteral("Verdana"), 9));
        m_grdBackground = new GradientFrameX(this);
        m_grdBackground->setObjectName(QStringLiteral("grdBackground"));
        m_hblMessage = new HyperLabel(m_grdBackground, QStringLiteral("hblMessage"));
        m_hblMessage->setBackColor(0xFFFFFF);
        m_hblMessage->setFont(GDialogLook::font(QStringLiteral("Verdana"), 9));
        m_hblMessage->setBorderStyle(3);
        m_hblMessage->setHeader(false);
        m_hblMessage->setAutoNavigate(true);
        m_cmdOK = new QPushButton(m_grdBackground);
        m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
        m_cmdOK->setDefault(true);

        // 75 + 1365 + 600 = 2040 twips, the window's height until the label reports another one.
        const int innerHeight = kMessageBoxLabelTop + kMessageBoxLabelHeight + kBelowLabel;
        setFixedSize(GUnits::toPixelsX(kMessageBoxWidth, this), GUnits::toPixelsY(innerHeight, this));
        // The window must have its fixed size first, since the frame copies it and the button
        // below is placed from height().
        m_grdBackground->setGeometry(rect());
        m_hblMessage->setGeometry(GUnits::toPixelsX(kMessageBoxLabelLeft, this), GUnits::toPixelsY(kMessageBoxLabelTop, this),
                                  GUnits::toPixelsX(kMessageBoxLabelWidth, this), GUnits::toPixelsY(kMessageBoxLabelHeight, this));
        m_cmdOK->setGeometry(GUnits::toPixelsX(kButtonLeft, this),
                             height() - GUnits::toPixelsY(kMessageBoxButtonHeight + kButtonBottomGap, this),
                             GUnits::toPixelsX(kMessageBoxButtonWidth, this), GUnits::toPixelsY(kMessageBoxButtonHeight, this));

        connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
        // Connected after the geometry is set, so height changes signalled during construction do
        // not reach the handler.
        connect(m_hblMessage, &HyperLabel::OnAutoHeightChange, this, &CMessageBox::hblMessage_OnAutoHeightChange);
        connect(m_grdBackground, &GradientFrameX::OnError, this, &CMessageBox::grdBackground_OnError);
    });
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::prepare()
{
    hide();
    setWindowIcon(GDialogLook::productIcon());
    // Clears the previous message before the height mode and margins are set. ShowMessage sets the
    // new text only after this, so it is laid out with the final margins.
    m_hblMessage->setCaption(QString());
    m_hblMessage->setAutoHeight(true);
    m_hblMessage->setBorderColor(CColor().newNamedColor(ENamedColor::Plum4)->asOleColor());
    m_hblMessage->setVerticalMargin(110);
    m_hblMessage->setHorizontalMargin(110);
    m_cmdOK->setText(GString::rcString(5005));
}

void CMessageBox::ShowMessage(const QString& text, const QString& title)
{
    guarded("CMessageBox", "ShowMessage", [&] {
        prepare();
        // The hook below gets this resolved caption too, so it sees the product title and not an
        // empty string.
        const QString caption = title.isEmpty() ? GString::rcString(8700) : title;
        setWindowTitle(caption);
        m_hblMessage->setCaption(text);
        int answer = 0;
        // The label and window title are already set here, so they hold the message even when the
        // hook answers and nothing is shown.
        if (GModalHook::intercept({QStringLiteral("CMessageBox"), caption, text}, answer))
            return;
        GOwnerWindow::exec(*this);
    });
}

void CMessageBox::hblMessage_OnAutoHeightChange(float newHeight)
{
    guarded("CMessageBox", "hblMessage_OnAutoHeightChange", [&] {
        // The same height again needs no work, as the window still has the matching size. The
        // field starts at -1, so the first real height is handled.
        if (newHeight == m_handledHeight)
            return;
        // The window's designed height is the label's top, the reported height and 600;
        // the reported height holds 500 twips that the caption bar and borders take.
        const int innerHeight = kMessageBoxLabelTop + static_cast<int>(newHeight) - kReportedExtra + kBelowLabel;
        setFixedSize(width(), GUnits::toPixelsY(innerHeight, this));
        // No layout links these widgets, so the frame and the button have to follow the new window
        // height by hand.
        m_grdBackground->setGeometry(0, 0, width(), height());
        m_cmdOK->move(m_cmdOK->x(), height() - m_cmdOK->height() - GUnits::toPixelsY(kButtonBottomGap, this));
        // Grown: centred anew on its window.
        GOwnerWindow::centre(this);
        // Recorded last, so a height whose handling was broken off by an exception is not taken as
        // done.
        m_handledHeight = newHeight;
    });
}

void CMessageBox::grdBackground_OnError(const QString& description)
{
    GError::reportError(0, description, 0, QStringLiteral("CMessageBox"), QStringLiteral("grdBackground_OnError"),
                        GApp::copyDebugFiles({}));
}
