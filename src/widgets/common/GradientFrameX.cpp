#include "widgets/common/GradientFrameX.h"

#include <QLinearGradient>
#include <QPainter>
#include <exception>

GradientFrameX::GradientFrameX(QWidget* parent)
    : QWidget(parent)
    , m_start(0xFF, 0xFF, 0xFF)
    , m_end(0xD9, 0xE4, 0xF1)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientFrameX::setStartColor(const QColor& value)
{
    m_start = value;
    update();
}

void GradientFrameX::setEndColor(const QColor& value)
{
    m_end = value;
    update();
}

void GradientFrameX::paintEvent(QPaintEvent* /*event*/)
{
    try {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, m_start);
        gradient.setColorAt(1, m_end);
        painter.fillRect(rect(), gradient);
    } catch (const std::exception& e) {
        emit OnError(QString::fromUtf8(e.what()));
    }
}
