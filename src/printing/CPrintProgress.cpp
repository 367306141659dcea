#include "printing/CPrintProgress.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "widgets/common/GradientFrameX.h"
#include "services/GError.h"
#include "services/GUtil.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {
const char* const kCPrintProgressModule = "CPrintProgress";
}

CPrintProgress::CPrintProgress()
    : QDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CPrintProgress"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new GradientFrameX(this);
    outer->addWidget(m_frame);
    connect(m_frame, &GradientFrameX::OnError, this, [](const QString& description) {
        GError::reportError(0, description, 0, QString::fromLatin1(kCPrintProgressModule), QStringLiteral("grdBackground_OnError"),
                            std::nullopt);
    });
    auto* grid = new QGridLayout(m_frame);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setHorizontalSpacing(14);
    m_anmPrinter = new QLabel(m_frame);
    m_anmPrinter->setObjectName(QStringLiteral("anmPrinter"));
    m_anmPrinter->setFixedSize(72, 64);
    m_lblMessage = new QLabel(m_frame);
    // File and document names, shown as they are.
    m_lblMessage->setTextFormat(Qt::PlainText);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setWordWrap(true);
    m_lblMessage->setAttribute(Qt::WA_TranslucentBackground);
    m_lblMessage->setMinimumWidth(240);
    m_prgPrinting = new QProgressBar(m_frame);
    m_prgPrinting->setObjectName(QStringLiteral("prgPrinting"));
    m_prgPrinting->setRange(0, 100);
    m_prgPrinting->setValue(0);
    m_cmdCancelar = new QPushButton(m_frame);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    grid->addWidget(m_anmPrinter, 0, 0, 2, 1);
    grid->addWidget(m_lblMessage, 0, 1);
    grid->addWidget(m_prgPrinting, 1, 1);
    grid->addWidget(m_cmdCancelar, 2, 1, Qt::AlignRight);
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { emit OnCancelPrint(this); });
}

CPrintProgress::~CPrintProgress()
{
    if (m_parentForm)
        m_parentForm->setEnabled(true);
}

void CPrintProgress::Create(QWidget* rParentForm)
{
    guarded(kCPrintProgressModule, "Create", [&] {
        m_parentForm = rParentForm;
        // The animation failing leaves it empty, without a report.
        m_animationBytes = GString::resourcePath(596, QStringLiteral("AVI")).isEmpty()
                               ? QByteArray()
                               : GString::rcBytes(596, QStringLiteral("AVI"));
        if (!m_animationBytes.isEmpty()) {
            m_animationBuffer.setData(m_animationBytes);
            m_animationBuffer.open(QIODevice::ReadOnly);
            m_movie = new QMovie(&m_animationBuffer, QByteArray(), this);
            if (m_movie->isValid()) {
                m_anmPrinter->setMovie(m_movie);
                m_movie->start();
            }
        }
        setWindowTitle(GString::rcString(8720));
        m_cmdCancelar->setText(GString::rcString(5002));
        if (m_parentForm) {
            // Disabled while printing, the form loses the keyboard: it gets it back at the end.
            m_returnFocus = m_parentForm->window()->focusWidget();
            m_parentForm->setEnabled(false);
        }
        adjustSize();
        if (m_parentForm)
            GUtil::centerOnWindow(this, m_parentForm->window(), false);
        else
            GUtil::centerOnScreen(this);
        show();
        QApplication::processEvents();
    });
}

void CPrintProgress::showAgain()
{
    if (!isVisible())
        show();
}

void CPrintProgress::pause(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, milliseconds);
        QThread::msleep(1);
    }
}

void CPrintProgress::StartPrintingNewTarget(const QString& sTargetName)
{
    guarded(kCPrintProgressModule, "StartPrintingNewTarget", [&] {
        showAgain();
        m_lblMessage->setText(sTargetName);
        m_prgPrinting->setValue(1);
        repaint();
        pause(10);
    });
}

void CPrintProgress::StartPrintingNewDoc(const QString& sDocName, qint32 lProgress)
{
    guarded(kCPrintProgressModule, "StartPrintingNewDoc", [&] {
        showAgain();
        const qint32 shown = lProgress > 100 ? 100 : lProgress <= 0 ? 1 : lProgress;
        m_lblMessage->setText(sDocName);
        m_prgPrinting->setValue(shown);
        repaint();
    });
}

void CPrintProgress::FinishedPrinting()
{
    guarded(kCPrintProgressModule, "FinishedPrinting", [&] {
        showAgain();
        m_lblMessage->clear();
        m_prgPrinting->setValue(100);
        pause(10);
        hide();
        if (m_movie)
            m_movie->stop();
        if (m_parentForm)
            m_parentForm->setEnabled(true);
        if (m_returnFocus && m_returnFocus->isVisible() && m_returnFocus->isEnabled()) {
            m_returnFocus->activateWindow();
            m_returnFocus->setFocus(Qt::OtherFocusReason);
        }
        m_returnFocus = nullptr;
    });
}

void CPrintProgress::reject()
{
    // Escape is the cancel button: the job is told, the window stays.
    emit OnCancelPrint(this);
}

void CPrintProgress::closeEvent(QCloseEvent* event)
{
    // No control box: only FinishedPrinting closes the window.
    event->ignore();
}
