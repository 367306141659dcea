#include "dispatch/CVDispatchNamePicker.h"

#include "controls/CColor.h"
#include "controls/GIconTheme.h"
#include "controls/HyperLabel.h"
#include "core/CSet.h"
#include "core/CStateMachine.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/common/GradientFrameX.h"
#include "services/GApp.h"
#include "services/GFileSystem.h"
#include "services/GOwnerWindow.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char* const kCVDispatchNamePickerModule = "CVDispatchNamePicker";
// A name this long or longer is refused.
constexpr int kTooLong = 60;
// The dialog's own texts: the ids 8830-8840 belong to the name and address details windows.
constexpr int kCaption = 46221, kAskingText = 46222, kEmptyText = 46223, kTooLongText = 46224, kBadNameText = 46225,
              kAcceptedText = 46226, kExistsText = 46227, kStyleOne = 46228, kStyleTwo = 46229;

struct Look {
    const char* border;
    int borderStyle;
    const char* icon;
};
const Look kAsking{"#00008b", 3, "dialog-question"};
const Look kRefused{"#8b0000", 5, "dialog-error"};
const Look kAccepted{"#339999", 3, "emblem-ok"};

} // namespace

CVDispatchNamePicker::CVDispatchNamePicker(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setFixedSize(7305 / 15, 3615 / 15);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new GradientFrameX(this);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 12, 12, 12);
    m_hblInstructions = new HyperLabel(frame);
    m_hblInstructions->setObjectName(QStringLiteral("hblInstructions"));
    grid->addWidget(m_hblInstructions, 0, 0, 1, 3);
    auto* inner = new QGridLayout(m_hblInstructions);
    inner->setContentsMargins(14, 12, 14, 12);
    m_picIcon = new QLabel(m_hblInstructions);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setFixedSize(48, 48);
    inner->addWidget(m_picIcon, 0, 0, 2, 1, Qt::AlignTop);
    m_hblMsg = new HyperLabel(m_hblInstructions);
    m_hblMsg->setObjectName(QStringLiteral("hblMsg"));
    inner->addWidget(m_hblMsg, 0, 1);
    m_txtName = new QLineEdit(m_hblInstructions);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(9.75);
    m_txtName->setFont(nameFont);
    inner->addWidget(m_txtName, 1, 1);
    inner->setColumnStretch(1, 1);
    m_cmdOK = new QPushButton(frame);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(frame);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(m_cmdOK, 1, 1);
    grid->addWidget(m_cmdCancel, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    connect(frame, &GradientFrameX::OnError, this, [](const QString&) {});
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { onOK(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        hide();
        done(2);
    });
}

CVDispatchNamePicker::~CVDispatchNamePicker() = default;

int CVDispatchNamePicker::State() const { return m_rStateMachine ? m_rStateMachine->State() : 0; }

QString CVDispatchNamePicker::styleName() const { return GString::rcString(m_style == 2 ? kStyleTwo : kStyleOne); }

int CVDispatchNamePicker::getDispatchName(QString& name, int eStyle)
{
    return guarded(kCVDispatchNamePickerModule, "getDispatchName", 0, [&] {
        m_style = eStyle;
        m_cancelled = false;
        setWindowIcon(QIcon(GString::resourcePath(199, QStringLiteral("ICON"))));
        setWindowTitle(GString::rcString(kCaption));
        m_rStateMachine = std::make_unique<CStateMachine>();
        m_rStateMachine->SetState.connect([this](qint32 state) { m_rStateMachine_SetState(state); });
        m_rStateMachine->setCount(7);
        m_rStateMachine->setState(2);
        m_cmdOK->setText(GString::rcString(5005));
        m_cmdCancel->setText(GString::rcString(5002));
        if (parentWidget())
            move(parentWidget()->geometry().center() - rect().center());
        GOwnerWindow::exec(*this);
        if (m_cancelled)
            return 2;
        name = m_txtName->text().trimmed();
        return 1;
    });
}

int CVDispatchNamePicker::verdict() const
{
    const QString name = m_txtName->text().trimmed();
    if (name.isEmpty())
        return 3;
    const auto folders = GFileSystem::getFolders(GApp::DispatchPath(), QStringLiteral("*"));
    if (folders && folders->Exists(name))
        return 6;
    if (!GFileSystem::isValidFileOrFolderName(name))
        return 5;
    if (name.size() >= kTooLong)
        return 4;
    return 7;
}

void CVDispatchNamePicker::onOK()
{
    guarded(kCVDispatchNamePickerModule, "cmdOK_Click", [&] { m_rStateMachine->setState(verdict()); });
}

void CVDispatchNamePicker::m_rStateMachine_SetState(int state)
{
    guarded(kCVDispatchNamePickerModule, "m_rStateMachine_SetState", [&] {
        QFont font = m_hblMsg->Font();
        font.setPointSize(10);
        m_hblMsg->setFont(font);
        if (state < 2)
            return;
        const Look& look = state == 2 ? kAsking : state == 7 ? kAccepted : kRefused;
        m_hblInstructions->setBorderColor(CColor::getColorFromHex(QString::fromLatin1(look.border)));
        m_hblInstructions->setBorderStyle(look.borderStyle);
        m_picIcon->setPixmap(GIconTheme::plainIcon(QString::fromLatin1(look.icon)).pixmap(48, 48));
        QString text;
        switch (state) {
        case 2: text = GString::rcString(kAskingText).replace(QStringLiteral("%1"), styleName()); break;
        case 3: text = GString::rcString(kEmptyText); break;
        case 4: text = GString::rcString(kTooLongText); break;
        case 5:
            text = GString::rcString(kBadNameText);
            font.setPointSize(8);
            m_hblMsg->setFont(font);
            break;
        case 6: text = GString::rcString(kExistsText); break;
        default:
            text = GString::rcString(kAcceptedText)
                       .replace(QStringLiteral("%2"), styleName())
                       .replace(QStringLiteral("%1"), GString::escapeLabelMarkup(m_txtName->text().trimmed()));
            break;
        }
        m_hblMsg->setCaption(text);
        if (state < 7) {
            m_txtName->clear();
            m_txtName->setFocus();
            return;
        }
        repaint();
        // The verdict stays in view a moment before the dialog goes.
        QEventLoop pause;
        QTimer::singleShot(m_acceptedPause, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
        hide();
        done(1);
    });
}
