#include "printing/UPrintPreview.h"

#include "controls/GUnits.h"
#include "core/CStateMachine.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "wordproc/CTxText.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/TxTextControl.h"
#include "printing/PreviewGeometry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
const char* const kUPrintPreviewModule = "UPrintPreview";
using namespace PreviewGeometry;
} // namespace

UPrintPreview::UPrintPreview(QWidget* parent, TxTextControl* text)
    : QWidget(parent), m_control(text), m_container(new QWidget(this)), m_pageBox(new QWidget(m_container)),
      m_shadow(new QLabel(m_container)), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_container->setObjectName(QStringLiteral("picContainer"));
    m_container->setAutoFillBackground(true);
    QPalette pal = m_container->palette();
    pal.setColor(QPalette::Window, QColor(0xab, 0xab, 0xab)); // the workspace grey
    m_container->setPalette(pal);
    m_shadow->setObjectName(QStringLiteral("lblBackground"));
    m_shadow->setAutoFillBackground(true);
    QPalette black = m_shadow->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_shadow->setPalette(black);
    m_pageBox->setObjectName(QStringLiteral("picDisplay"));
    m_pageBox->setCursor(Qt::PointingHandCursor);
    m_pageBox->installEventFilter(this);
    m_container->installEventFilter(this);
    m_pageBox->raise();
    m_scroll->setObjectName(QStringLiteral("vscScrollPage"));
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { scrollValueChanged(value); });
    connect(m_scroll, &QScrollBar::sliderPressed, this, [this] { m_pageBox->setFocus(); });
}

UPrintPreview::~UPrintPreview() = default;

void UPrintPreview::Create()
{
    guarded(kUPrintPreviewModule, "Create", [&] {
        if (m_created)
            return;
        m_created = true;
        if (!m_control) {
            m_host = std::make_unique<CTxText>();
            m_control = m_host->TextControl();
        }
        m_aspect = double(m_control->pageHeight()) / std::max(1, m_control->pageWidth());
        m_control->setViewMode(TxTextControl::PreviewView);
        m_states = std::make_shared<CStateMachine>();
        m_states->SetState.connect([this](qint32 state) { m_rDFA_SetState(state); });
        m_states->setCount(2);
    });
}

void UPrintPreview::load(const QString& sRtfContents)
{
    guarded(kUPrintPreviewModule, "load", [&] {
        Create();
        m_page = 1;
        m_control->load(sRtfContents, ETextFormat::Rtf, false);
        m_aspect = double(m_control->pageHeight()) / std::max(1, m_control->pageWidth());
        layoutPage();
        emit changed();
    });
}

int UPrintPreview::State() const { return m_states ? m_states->State() : 0; }

void UPrintPreview::setState(int state)
{
    if (m_states)
        m_states->setState(state);
}

int UPrintPreview::PageCount() const { return m_control ? m_control->pageCount() : 0; }

void UPrintPreview::nextPage() { setPage(m_page + 1); }

void UPrintPreview::prevPage() { setPage(m_page - 1); }

void UPrintPreview::setPage(int page)
{
    m_page = page;
    repaintPage();
    emit changed();
}

bool UPrintPreview::pageKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        if (hasPreviousPage())
            prevPage();
        return true;
    case Qt::Key_PageDown:
        if (hasNextPage())
            nextPage();
        return true;
    case Qt::Key_Home: setPage(1); return true;
    case Qt::Key_End: setPage(PageCount()); return true;
    default: return false;
    }
}

bool UPrintPreview::hasPreviousPage() const { return PreviewGeometry::hasPreviousPage(m_page); }

bool UPrintPreview::hasNextPage() const { return PreviewGeometry::hasNextPage(m_page, PageCount()); }

void UPrintPreview::zoomIn() { setState(PageWidth); }

void UPrintPreview::zoomOut() { setState(WholePage); }

bool UPrintPreview::canZoomOut() const { return State() == PageWidth; }

bool UPrintPreview::canZoomIn() const { return State() == WholePage; }

void UPrintPreview::m_rDFA_SetState(int state)
{
    guarded(kUPrintPreviewModule, "m_rDFA_SetState", [&] {
        m_pageBox->setUpdatesEnabled(false);
        layoutPage();
        // The tip says what a click on the page does.
        m_pageBox->setToolTip(GString::rcString(state == WholePage ? 6601 : 6600));
        m_pageBox->setUpdatesEnabled(true);
        m_pageBox->update();
        emit changed();
    });
}

void UPrintPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Create();
    layoutPage();
}

void UPrintPreview::layoutPage()
{
    if (!m_states)
        return;
    const int barWidth = m_scroll->sizeHint().width();
    const bool pageWidth = State() == PageWidth;
    m_container->setGeometry(0, 0, width() - (pageWidth ? barWidth : 0), height());
    m_scroll->setGeometry(width() - barWidth, 0, barWidth, height());
    placePageBox();
}

void UPrintPreview::placePageBox()
{
    const int containerW = GUnits::toTwipsX(m_container->width(), this);
    const int containerH = GUnits::toTwipsY(m_container->height(), this);
    const int barW = GUnits::toTwipsX(m_scroll->sizeHint().width(), this);
    const Box box = pageBox(State(), containerW, containerH, barW, m_aspect);
    const ScrollRange range = scrollRange(State(), box.height, containerH);
    int top = centredTop(box.height, containerH);
    m_placing = true;
    m_scroll->setVisible(range.shown);
    if (range.shown) {
        m_scroll->setRange(0, range.maximum);
        m_scroll->setPageStep(range.largeChange);
        m_scroll->setSingleStep(range.smallChange);
        m_scroll->setValue(range.value);
        top = pageTop(box.height, containerH, range.value, range.maximum);
    }
    m_placing = false;
    const int left = (containerW - box.width) / 2;
    m_pageBox->setGeometry(GUnits::toPixelsX(left, this), GUnits::toPixelsY(top, this),
                           GUnits::toPixelsX(box.width, this), GUnits::toPixelsY(box.height, this));
    m_shadow->setGeometry(m_pageBox->geometry().translated(GUnits::toPixelsX(ShadowOffset, this),
                                                           GUnits::toPixelsY(ShadowOffset, this)));
    m_zoom = m_control ? zoomFactor(box, m_control->pageWidth(), m_control->pageHeight()) : 100;
    if (m_control)
        m_control->setPrintZoomFactor(m_zoom);
    repaintPage();
}

void UPrintPreview::scrollValueChanged(int value)
{
    if (m_placing || !m_scroll->isVisible())
        return;
    const int containerH = GUnits::toTwipsY(m_container->height(), this);
    const int boxH = GUnits::toTwipsY(m_pageBox->height(), this);
    const int top = pageTop(boxH, containerH, value, m_scroll->maximum());
    m_pageBox->move(m_pageBox->x(), GUnits::toPixelsY(top, this));
    m_shadow->move(m_pageBox->pos() + QPoint(GUnits::toPixelsX(ShadowOffset, this), GUnits::toPixelsY(ShadowOffset, this)));
    if (!m_scroll->isSliderDown() && isVisible())
        m_container->setFocus();
}

void UPrintPreview::repaintPage()
{
    guarded(kUPrintPreviewModule, "picDisplay_Paint", [&] {
        const QSize size = m_pageBox->size();
        if (!m_control || size.isEmpty()) {
            m_image = QImage();
            return;
        }
        m_page = pageToPaint(m_page, PageCount());
        m_image = QImage(size, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_control->printPage(&painter, m_page);
        painter.end();
        m_pageBox->update();
    });
}

void UPrintPreview::clickOnPage()
{
    if (m_states)
        m_states->setState(toggled(State()));
}

bool UPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageBox) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(m_pageBox);
            p.fillRect(m_pageBox->rect(), Qt::white);
            if (!m_image.isNull())
                p.drawImage(0, 0, m_image);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                clickOnPage();
                return true;
            }
            break;
        default:
            break;
        }
    }
    if ((watched == m_pageBox || watched == m_container) && event->type() == QEvent::Wheel && m_scroll->isVisible()) {
        QCoreApplication::sendEvent(m_scroll, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void UPrintPreview::keyPressEvent(QKeyEvent* event)
{
    if (m_scroll->isVisible() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_scroll->triggerAction(event->key() == Qt::Key_Up ? QAbstractSlider::SliderSingleStepSub
                                                           : QAbstractSlider::SliderSingleStepAdd);
        return;
    }
    QWidget::keyPressEvent(event);
}
