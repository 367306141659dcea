#include "printing/CPictureDevice.h"

#include <QPainter>
#include <cmath>

CPictureDevice::CPictureDevice(QWidget* parent) : QWidget(parent)
{
    m_image = QImage(1, 1, QImage::Format_RGB32);
    m_image.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
    m_image.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
    m_image.fill(Qt::white);
}

CPictureDevice::~CPictureDevice() { endPainting(); }

void CPictureDevice::endPainting()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
}

QImage CPictureDevice::image()
{
    endPainting();
    fitImage();
    return m_image;
}

double CPictureDevice::areaWidth() const
{
    fitImage();
    return m_image.width();
}

double CPictureDevice::areaHeight() const
{
    fitImage();
    return m_image.height();
}

double CPictureDevice::dpiX() const { return m_image.dotsPerMeterX() * 0.0254; }
double CPictureDevice::dpiY() const { return m_image.dotsPerMeterY() * 0.0254; }
QPaintDevice* CPictureDevice::metricsDevice() const { return const_cast<QImage*>(&m_image); }

QPainter* CPictureDevice::painter()
{
    if (!m_painter) {
        fitImage();
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
    }
    update();
    return m_painter.get();
}

void CPictureDevice::cls()
{
    endPainting();
    fitImage();
    m_image.fill(backColor());
    home();
    update();
}

void CPictureDevice::paintEvent(QPaintEvent*)
{
    endPainting();
    fitImage();
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void CPictureDevice::fitImage() const
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // Only between drawings: a painter holds the image while it draws.
    if (size == m_image.size() || m_painter)
        return;
    QImage grown(size, QImage::Format_RGB32);
    // The picture has the screen's resolution, so its units match the window's.
    grown.setDotsPerMeterX(int(std::lround(logicalDpiX() / 0.0254)));
    grown.setDotsPerMeterY(int(std::lround(logicalDpiY() / 0.0254)));
    grown.fill(backColor());
    QPainter p(&grown);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = grown;
}
