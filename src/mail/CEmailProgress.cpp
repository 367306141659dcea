#include "mail/CEmailProgress.h"

#include "controls/CColor.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"
#include "services/GUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QScreen>
#include <algorithm>
#include <QHBoxLayout>
#include <QHash>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CEmailProgress::CEmailProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CEmailProgress"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setModal(false);

    m_hblStatus = new HyperLabel(this);
    m_hblStatus->setObjectName(QStringLiteral("hblStatus"));
    m_hblStatus->setHeader(true);
    m_hblStatus->setHeaderCaption(GString::rcString(8116));
    m_hblStatus->setBorderColor(CColor().newNamedColor(144)->asOleColor());
    setStatus(GString::rcString(8821));
    m_hblStatus->setMinimumSize(420, 110);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);

    m_cmdCancel = new QPushButton(GString::rcString(5002), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdClose = new QPushButton(GString::rcString(5012), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setEnabled(false);
    connect(m_cmdClose, &QPushButton::clicked, this, [this] {
        hide();
        emit OnClose(this);
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        hide();
        emit OnCancel(this);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_hblStatus, 1);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);

    // Keeps the window in front of its owner while a send runs, but never above a
    // question asked meanwhile (it must stay answerable).
    m_timer = new QTimer(this);
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, [this] {
        const QWidget* modal = QApplication::activeModalWidget();
        if (isVisible() && (!modal || modal == this))
            raise();
    });
    m_timer->start();
    if (parent)
        GUtil::centerOnWindow(this, parent, false);
}

QString CEmailProgress::Status() const { return m_status; }

void CEmailProgress::setStatus(const QString& text)
{
    // Statuses are plain text: a server's reply or an address in one never becomes markup.
    m_status = text;
    m_hblStatus->setCaption(GString::escapeLabelMarkup(text));
}

int CEmailProgress::Progress() const { return m_bar->value(); }

void CEmailProgress::setProgress(int percent)
{
    m_bar->setTextVisible(true);
    m_bar->setValue(std::clamp(percent, 0, 100));
}

void CEmailProgress::setProgressToMaximum() { m_bar->setValue(m_bar->maximum()); }

void CEmailProgress::showSenderStatus(int status)
{
    static const QHash<int, int> texts{{1, 8104}, {2, 8105}, {3, 8106}, {4, 8107}, {5, 8108}, {7, 8109}, {8, 18109}};
    if (texts.contains(status))
        setStatus(GString::rcString(texts.value(status)));
}

void CEmailProgress::showSenderProgress(qint64 bytesSent, qint64 bytesTotal, int percent, bool clampRemaining)
{
    const auto kb = [](qint64 bytes) { return QString::number(double(bytes) / 1024.0, 'f', 2); };
    const qint64 remaining = clampRemaining ? std::max<qint64>(0, bytesTotal - bytesSent) : bytesTotal - bytesSent;
    setProgress(percent);
    setStatus(GString::rcString(18108)
                  .replace(QLatin1String("%1"), kb(bytesSent))
                  .replace(QLatin1String("%2"), kb(remaining))
                  .replace(QLatin1String("%3"), kb(bytesTotal)));
    repaint();
}

bool CEmailProgress::CloseEnabled() const { return m_cmdClose->isEnabled(); }

void CEmailProgress::setCloseEnabled(bool enabled)
{
    m_cmdClose->setEnabled(enabled);
    m_cmdCancel->setEnabled(!enabled);
    m_cmdClose->setDefault(enabled);
    if (enabled)
        m_cmdClose->setFocus();
}

void CEmailProgress::showFailed()
{
    m_bar->setValue(m_bar->minimum());
    m_bar->setTextVisible(false);
    setCloseEnabled(true);
}

void CEmailProgress::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowTitleChange)
        return;
    // Wide enough for the whole caption (the recipient's address is in it), within the screen.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160;
    const QScreen* screen = this->screen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
    setMinimumWidth(std::min(wanted, most));
}

void CEmailProgress::closeEvent(QCloseEvent* event)
{
    // The close box is the close button once the send has ended, and cancel before.
    event->accept();
    hide();
    if (m_cmdClose->isEnabled())
        emit OnClose(this);
    else
        emit OnCancel(this);
}
