#include "wizard/CVGradeOutOfView.h"

#include "model/careerdata/GVersion.h"
#include "model/careerdata/IVersion.h"
#include "controls/CColor.h"
#include "controls/GUnits.h"
#include "controls/HyperLabel.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "widgets/common/GradientFrameX.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "dialogs/GDialogLook.h"
#include "services/GError.h"
#include "core/GString.h"
#include "wizard/GPageWidgets.h"
#include "services/GOwnerWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The layout in twips.
using VGradeOutOfViewBox = GUnits::TwipsRect;
constexpr int kVGradeOutOfViewWidth = 6615;
constexpr int kVGradeOutOfViewHeight = 3630;
constexpr VGradeOutOfViewBox kVGradeOutOfViewMessage{150, 225, 6315, 2790};
constexpr VGradeOutOfViewBox kDefault{300, 2475, 6015, 315};
constexpr VGradeOutOfViewBox kOutOf{4125, 2025, 2190, 315};
constexpr VGradeOutOfViewBox kVGradeOutOfViewOK{3675, 3150, 2790, 390};

// Seven digits: any scale a school uses, and still a whole number as a float.
constexpr int kScaleDigits = 7;
constexpr int kGradeCaption = 2060;
constexpr int kVGradeOutOfViewOkCaption = 5005;
constexpr int kDefaultCaption = 2254;
constexpr int kQuestion = 2255;
constexpr int kExplanation = 792;
constexpr int kVGradeOutOfViewBorderColour = 144;

// The scale the edition proposes before the user types one.
float editionDefaultScale()
{
    const auto version = GVersion::Current();
    return version ? version->DefaultGradeScale() : 10.0f;
}

} // namespace

CVGradeOutOfView::CVGradeOutOfView(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    guarded("CVGradeOutOfView", "Form_Initialize", [&] {
        setObjectName(QStringLiteral("CVGradeOutOfView"));
        setFixedSize(GUnits::toPixelsX(kVGradeOutOfViewWidth, this), GUnits::toPixelsY(kVGradeOutOfViewHeight, this));
        const QFont font = GDialogLook::font(QStringLiteral("Verdana"), 8.25);
        m_frame = new GradientFrameX(this);
        m_frame->setObjectName(QStringLiteral("GradientFrameX"));
        m_frame->setGeometry(rect());
        connect(m_frame, &GradientFrameX::OnError, this, &CVGradeOutOfView::GradientFrameX_OnError);

        m_hblMessage = new HyperLabel(m_frame, QStringLiteral("hblMessage"));
        m_hblMessage->setAutoNavigate(false);
        m_hblMessage->setBackColor(0xFFFFFF);
        m_hblMessage->setFont(font);
        m_hblMessage->setHeader(true);
        m_hblMessage->setHeaderFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25, true));
        m_hblMessage->setBorderStyle(3);
        m_hblMessage->setHorizontalMargin(120);
        m_hblMessage->setVerticalMargin(120);
        GUnits::setGeometryTwips(m_hblMessage, kVGradeOutOfViewMessage);

        m_chkDefault = new QCheckBox(m_frame);
        m_chkDefault->setObjectName(QStringLiteral("chkDefault"));
        m_chkDefault->setFont(font);
        GUnits::setGeometryTwips(m_chkDefault, kDefault);

        m_txtOutOf = new QLineEdit(m_frame);
        m_txtOutOf->setObjectName(QStringLiteral("txtOutOf"));
        m_txtOutOf->setFont(font);
        m_txtOutOf->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_txtOutOf->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kScaleDigits)), m_txtOutOf));
        GUnits::setGeometryTwips(m_txtOutOf, kOutOf);

        m_cmdOK = new QPushButton(m_frame);
        m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
        m_cmdOK->setFont(font);
        m_cmdOK->setDefault(true);
        GUnits::setGeometryTwips(m_cmdOK, kVGradeOutOfViewOK);
        connect(m_cmdOK, &QPushButton::clicked, this, &CVGradeOutOfView::cmdOK_Click);
        // Tab as the box reads: the scale, the box under it, then OK.
        QWidget::setTabOrder(m_txtOutOf, m_chkDefault);
        QWidget::setTabOrder(m_chkDefault, m_cmdOK);
        // Every step of typing is allowed ("1" on the way to "10"); OK waits for a scale that fits.
        connect(m_txtOutOf, &QLineEdit::textChanged, this, [this] { m_cmdOK->setEnabled(typedScale() > 0); });
    });
}

CVGradeOutOfView::~CVGradeOutOfView() = default;

void CVGradeOutOfView::initGUI(const QString& typedGrade)
{
    guarded("CVGradeOutOfView", "initGUI", [&] {
        const QString grade = typedGrade.trimmed();
        m_grade = GMath::toDouble(grade);
        // The edition's scale when the grade fits it; else the box waits for the user's.
        const float proposed = editionDefaultScale();
        m_txtOutOf->setText(proposed >= m_grade && proposed > 0 ? QString::number(qlonglong(proposed)) : QString());
        m_cmdOK->setEnabled(typedScale() > 0);
        setWindowTitle(GString::rcString(kGradeCaption));
        m_txtOutOf->selectAll();
        m_txtOutOf->setFocus();
        m_cmdOK->setText(GString::rcString(kVGradeOutOfViewOkCaption));
        m_chkDefault->setText(GString::rcString(kDefaultCaption));
        m_chkDefault->setChecked(true);
        m_hblMessage->setHeaderCaption(GString::rcString(kQuestion).replace(QStringLiteral("%1"), grade));
        m_hblMessage->setCaption(
            GString::rcFile(kExplanation, QStringLiteral("HYPERLABEL_CAPTIONS")).replace(QStringLiteral("%1"), grade));
        m_hblMessage->setBorderColor(CColor().newNamedColor(kVGradeOutOfViewBorderColour)->asOleColor());
        GPageWidgets::centerOverOwner(this);
    });
}

void CVGradeOutOfView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A tool window is not made active by every desktop: the question takes the
    // keys, else what is typed goes nowhere while it waits.
    raise();
    activateWindow();
}

float CVGradeOutOfView::typedScale() const
{
    bool ok = false;
    const qlonglong scale = m_txtOutOf->text().toLongLong(&ok);
    return ok && scale > 0 && double(scale) >= m_grade ? float(scale) : 0.0f;
}

float CVGradeOutOfView::getGradeScale(const QString& typedGrade)
{
    return guarded("CVGradeOutOfView", "getGradeScale", 0.0f, [&] {
        initGUI(typedGrade);
        return GOwnerWindow::exec(*this) == QDialog::Accepted ? typedScale() : 0.0f;
    });
}

float CVGradeOutOfView::getGradeScale(double Grade)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return getGradeScale(locale.toString(Grade, 'g', 15));
}

void CVGradeOutOfView::cmdOK_Click()
{
    guarded("CVGradeOutOfView", "cmdOK_Click", [&] {
        if (typedScale() <= 0)
            return;
        hide();
        if (m_chkDefault->isChecked())
            saveDefault();
        accept();
    });
}

void CVGradeOutOfView::saveDefault()
{
    guarded("CVGradeOutOfView", "saveDefault", [&] {
        CRegistry registry;
        if (registry.OpenKey(GApp::RegistryRootKey()))
            registry.WriteString(QStringLiteral("GradeScale"), m_txtOutOf->text());
        registry.CloseKey();
    });
}

void CVGradeOutOfView::GradientFrameX_OnError(const QString& description)
{
    GError::reportError(0, description, 0, objectName(), QStringLiteral("GradientFrameX_OnError"),
                        GApp::copyDebugFiles({}));
}
