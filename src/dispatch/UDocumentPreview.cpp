#include "dispatch/UDocumentPreview.h"

#include "controls/GUnits.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include <QMouseEvent>
#include <QPainter>

UDocumentPreview::UDocumentPreview(QWidget* parent) : QWidget(parent), m_control(new TxTextControl(this))
{
    m_control->hide();
    setCursor(Qt::PointingHandCursor);
    // The paper of the settings, as the documents will print.
    GTxText::initText(m_control);
}

UDocumentPreview::~UDocumentPreview() = default;

int UDocumentPreview::printZoom() const
{
    const int h = GUnits::toTwipsY(height(), this) * 100 / qMax(1, m_control->pageHeight());
    const int w = GUnits::toTwipsX(width(), this) * 100 / qMax(1, m_control->pageWidth());
    return qMin(h, w);
}

void UDocumentPreview::showDocument(const QString& rtf)
{
    m_rtf = rtf;
    m_control->load(rtf, ETextFormat::Rtf, false);
    m_control->setPrintZoomFactor(printZoom());
    m_shown = true;
    printToPic();
}

void UDocumentPreview::showMessage(const QString& line1, const QString& line2)
{
    m_shown = false;
    m_line1 = line1;
    m_line2 = line2;
    m_picture = QPixmap();
    update();
}

void UDocumentPreview::clear()
{
    m_shown = false;
    m_line1.clear();
    m_line2.clear();
    m_picture = QPixmap();
    update();
}

void UDocumentPreview::printToPic()
{
    // Page 1 at the print zoom, drawn at twice the pixels and scaled down smoothly.
    const qreal zoom = m_control->printZoomFactor() / 100.0;
    const QSize page(qRound(GUnits::toPixelsX(m_control->pageWidth(), this) * zoom),
                     qRound(GUnits::toPixelsY(m_control->pageHeight(), this) * zoom));
    QImage image(page * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_control->printPage(&painter, 1);
    }
    m_picture = QPixmap::fromImage(image.scaled(page, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    update();
}

void UDocumentPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_shown && !m_picture.isNull()) {
        p.drawPixmap(0, 0, m_picture);
    } else if (!m_line1.isEmpty()) {
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(8);
        p.setFont(font);
        p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        p.drawText(GUnits::toPixelsX(40, this), GUnits::toPixelsY(900, this), m_line1);
        p.drawText(GUnits::toPixelsX(250, this), GUnits::toPixelsY(1200, this), m_line2);
    }
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void UDocumentPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
