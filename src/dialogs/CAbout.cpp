/*
 * Builds a fixed-size window around a product picture and runs it modally. The constructor creates
 * the button and label, then prepare fits the window to the picture, places the button and fills
 * in the texts. exec first offers the title and version text to the modal hook, which can answer
 * in place of the user. The picture is painted by the window itself, beneath the child widgets.
 */
#include "dialogs/CAbout.h"
#include "services/GOwnerWindow.h"

#include "controls/GUnits.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/CSplash.h"
#include "dialogs/GDialogLook.h"
#include "services/GApp.h"
#include "services/GModalHook.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Twips between the OK button and the right and bottom edges of the window.
constexpr int kButtonInset = 200;

} // namespace

CAbout::CAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    guarded("CAbout", "Form_Initialize", [&] {
        setObjectName(QStringLiteral("CAbout"));
        GDialogLook::paintWhite(this);
        // This size stays when there is no picture.
        setFixedSize(GUnits::toPixelsX(8490, this), GUnits::toPixelsY(4890, this));
        m_cmdOK = new QPushButton(this);
        m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
        m_cmdOK->setDefault(true);
        // The size given here lasts, but prepare moves the button relative to the window's final
        // size.
        m_cmdOK->setGeometry(GUnits::toPixelsX(5940, this), GUnits::toPixelsY(3720, this),
                             GUnits::toPixelsX(1395, this), GUnits::toPixelsY(435, this));
        m_lblVersion = new QLabel(this);
        m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
        m_lblVersion->setWordWrap(true);
        // Lets the picture painted by the window show through behind the version text.
        m_lblVersion->setAttribute(Qt::WA_TranslucentBackground);
        m_lblVersion->setFont(GDialogLook::font(QStringLiteral("Verdana"), 8.25));
        m_lblVersion->setGeometry(GUnits::toPixelsX(60, this), GUnits::toPixelsY(2940, this),
                                  GUnits::toPixelsX(1275, this),
                                  std::max(GUnits::toPixelsY(255, this), m_lblVersion->fontMetrics().height()));
        connect(m_cmdOK, &QPushButton::clicked, this, &CAbout::cmdOK_Click);
        // Comes last because it uses both the button and the label.
        prepare();
    });
}

CAbout::~CAbout() = default;

QString CAbout::versionText()
{
    return GString::rcString(8452) + QLatin1Char(' ') + QString::number(GApp::versionMajor()) + QLatin1Char('.')
        + QString::number(GApp::versionMinor());
}

void CAbout::prepare()
{
    GDialogLook::preparingStep([&] {
        m_picture = GApp::About();
        if (m_picture.isNull())
            return;
        const QSize twips = CSplash::pictureTwips(m_picture);
        setFixedSize(GUnits::toPixelsX(twips.width(), this), GUnits::toPixelsY(twips.height(), this));
    });
    GDialogLook::preparingStep([&] {
        const int inset = GUnits::toPixelsX(kButtonInset, this);
        // Reads the window size, so it must follow the step that fits the picture. Without a
        // picture the left edge is at 8490 - 200 - 1395 = 6895 twips.
        m_cmdOK->move(width() - inset - m_cmdOK->width(), height() - GUnits::toPixelsY(kButtonInset, this)
                                                             - m_cmdOK->height());
    });
    GDialogLook::preparingStep([&] { m_lblVersion->setText(versionText()); });
    GDialogLook::preparingStep([&] {
        setWindowTitle(GString::rcString(8700));
        setWindowIcon(GDialogLook::productIcon());
        m_cmdOK->setText(GString::rcString(5005));
    });
}

int CAbout::exec()
{
    int answer = 0;
    // When the hook takes the call, the window is not shown and the hook's answer becomes the
    // result.
    if (GModalHook::intercept({QStringLiteral("CAbout"), windowTitle(), m_lblVersion->text()}, answer))
        return answer;
    GOwnerWindow::adopt(this);
    return QDialog::exec();
}

void CAbout::cmdOK_Click()
{
    guarded("CAbout", "cmdOK_Click", [&] { accept(); });
}

void CAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    // Stretches the picture over the whole window, so rounding in the size conversion leaves no
    // uncovered edge. With a null picture only the base painting remains.
    painter.drawImage(rect(), m_picture);
}
