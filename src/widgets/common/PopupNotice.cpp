#include "widgets/common/PopupNotice.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

PopupNotice::PopupNotice(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_owner(owner)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(270, 130);
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    m_slide = new QPropertyAnimation(this, "pos", this);
}

void PopupNotice::setup(int animation, int animationMs, int showMs, int transparency, int theme)
{
    m_animation = animation;
    m_animationMs = animationMs;
    m_showMs = showMs;
    m_transparency = qBound(0, transparency, 255);
    m_theme = theme;
    setWindowOpacity(m_transparency / 255.0);
}

void PopupNotice::removeAllItems() { m_items.clear(); }

void PopupNotice::addItem(const QRect& rect, const QString& text, const QFont& font, bool wordWrap)
{
    m_items.append({rect, text, font, wordWrap});
}

void PopupNotice::setPopupSize(const QSize& size) { resize(size); }

QStringList PopupNotice::itemTexts() const
{
    QStringList texts;
    for (const Item& i : m_items)
        texts << i.text;
    return texts;
}

QPoint PopupNotice::shownPosition() const
{
    if (!m_owner)
        return pos();
    const QRect frame = m_owner->geometry();
    return QPoint(frame.right() - width() - 16, frame.bottom() - height() - 36);
}

void PopupNotice::showNotice()
{
    const QPoint end = shownPosition();
    m_slide->stop();
    if (m_animation == 2 && m_animationMs > 0) {
        m_slide->setDuration(m_animationMs);
        m_slide->setStartValue(end + QPoint(0, height() / 2));
        m_slide->setEndValue(end);
        move(end + QPoint(0, height() / 2));
        show();
        m_slide->start();
    } else {
        move(end);
        show();
    }
    raise();
    m_hideTimer->start(m_animationMs + m_showMs);
    update();
}

void PopupNotice::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xff, 0xff, 0xff));
    g.setColorAt(1, QColor(0xdc, 0xe6, 0xf8));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x5a, 0x7e, 0xc7));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // A light bulb made of a circle and a base: the notice is a tip.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf7, 0xd3, 0x4a));
    p.drawEllipse(QRectF(14, 22, 22, 22));
    p.setBrush(QColor(0x9a, 0x9a, 0x9a));
    p.drawRoundedRect(QRectF(19, 43, 12, 8), 2, 2);
    p.setPen(QColor(0x1c, 0x2b, 0x4a));
    for (const Item& i : m_items) {
        p.setFont(i.font);
        p.drawText(i.rect, Qt::AlignLeft | Qt::AlignTop | (i.wordWrap ? Qt::TextWordWrap : 0), i.text);
    }
}

void PopupNotice::mousePressEvent(QMouseEvent*) { hide(); }
