/*
 * Shows a message and a list of lines in a modal dialog and returns the chosen line as plain text.
 * The constructor builds, places and connects the widgets; getText sets the captions, adds the
 * lines, runs the dialog and returns m_chosen. A click stores the line there through choose, and a
 * double click also accepts the dialog. Cancelling, or accepting without a choice, gives an empty
 * string.
 */
#include "wizard/CMultilinePicker.h"

#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "core/QXUTIL.h"
#include "dialogs/GDialogLook.h"
#include "widgets/common/GradientFrameX.h"
#include "widgets/common/MultiListBox.h"
#include "services/GApp.h"
#include "services/GError.h"

#include "wizard/GPageWidgets.h"
#include "services/GOwnerWindow.h"

#include <QPushButton>

namespace {

constexpr const char* kCMultilinePickerModule = "CMultilinePicker";
constexpr int kOkCaption = 5005;
constexpr int kCancelCaption = 5002;
constexpr int kBorderColour = 144;

using Box = GUnits::TwipsRect;
// All sizes are in twips, each box as left, top, width and height. The parts depend on each other:
// 120 + 6960 + 120 fills the width of 7200, the list ends at 1140 + 3540 = 4680, 150 above the
// buttons, and Cancel ends at 5445 + 1635 = 7080, in line with the list.
constexpr int kWidth = 7200;
constexpr int kHeight = 5400;
constexpr Box kMessage{120, 120, 6960, 900};
constexpr Box kList{120, 1140, 6960, 3540};
constexpr Box kOK{3660, 4830, 1635, 420};
constexpr Box kCancel{5445, 4830, 1635, 420};

} // namespace

CMultilinePicker::CMultilinePicker(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    guarded(kCMultilinePickerModule, "Form_Load", [&] {
        setObjectName(QStringLiteral("CMultilinePicker"));
        setFixedSize(GUnits::toPixelsX(kWidth, this), GUnits::toPixelsY(kHeight, this));
        setWindowIcon(GDialogLook::productIcon());
        const QFont font = GDialogLook::font(QStringLiteral("Verdana"), 8.25);
        m_background = new GradientFrameX(this);
        // rect() has its final size only after setFixedSize above. As the size never changes, the
        // background needs no later resizing.
        m_background->setGeometry(rect());
        m_hblMsg = new HyperLabel(m_background, QStringLiteral("hblMsg"));
        m_hblMsg->setAutoNavigate(false);
        m_hblMsg->setBackColor(0xFFFFFF);
        m_hblMsg->setFont(font);
        m_hblMsg->setBorderStyle(3);
        m_hblMsg->setHorizontalMargin(120);
        m_hblMsg->setVerticalMargin(90);
        GUnits::setGeometryTwips(m_hblMsg, kMessage);
        m_multiListBox = new MultiListBox(m_background);
        m_multiListBox->setFont(font);
        GUnits::setGeometryTwips(m_multiListBox, kList);
        connect(m_multiListBox, &MultiListBox::OnItemClick, this, &CMultilinePicker::choose);
        // The line is stored before accept, because getText reads m_chosen once the dialog has
        // closed.
        connect(m_multiListBox, &MultiListBox::OnItemDoubleClick, this, [this](const QString& line) {
            choose(line);
            accept();
        });
        // The list box tells of its errors by a signal, which can come long after the
        // constructor's guard has ended, so they are reported here.
        connect(m_multiListBox, &MultiListBox::OnError, this, [this](const QString& d) {
            GError::reportError(0, d, 0, QString::fromLatin1(kCMultilinePickerModule), QStringLiteral("MultiListBox_OnError"),
                                GApp::copyDebugFiles({}));
        });
        m_cmdOK = new QPushButton(m_background);
        m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
        m_cmdOK->setFont(font);
        m_cmdOK->setDefault(true);
        GUnits::setGeometryTwips(m_cmdOK, kOK);
        connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
        m_cmdCancel = new QPushButton(m_background);
        m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
        m_cmdCancel->setFont(font);
        GUnits::setGeometryTwips(m_cmdCancel, kCancel);
        connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    });
}

CMultilinePicker::~CMultilinePicker() = default;

QString CMultilinePicker::getText(const QString& Caption, const QString& hblMessage, const CStringList& rLines)
{
    return guarded(kCMultilinePickerModule, "getText", QString(), [&] {
        m_hblMsg->setBorderColor(CColor().newNamedColor(kBorderColour)->asOleColor());
        m_cmdOK->setText(GString::rcString(kOkCaption));
        m_cmdCancel->setText(GString::rcString(kCancelCaption));
        setWindowTitle(Caption);
        m_hblMsg->setCaption(hblMessage);
        for (const QString& line : rLines.NewEnum())
            m_multiListBox->addLine(line);
        GPageWidgets::centerOverOwner(this);
        // Emptied before the dialog runs, so that OK without a click does not return the choice of
        // an earlier call.
        m_chosen.clear();
        // Lines clicked before a cancel are ignored, though m_chosen still holds the last one.
        return GOwnerWindow::exec(*this) == QDialog::Accepted ? m_chosen : QString();
    });
}

void CMultilinePicker::choose(const QString& line)
{
    // The list's lines may carry HTML markup; the caller gets the bare text, and the title shows
    // it as the current choice while the dialog is open.
    m_chosen = QXUTIL::RemoveHtmlMarkup(line);
    setWindowTitle(m_chosen);
}
