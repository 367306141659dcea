#include "widgets/commandbars/TaskPanel.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionHeight = 27;
constexpr int kRadius = 5;

const QColor kLink(0x21, 0x5d, 0xc6);
const QColor kLinkHover(0x42, 0x8e, 0xff);
const QColor kDisabled(0x8a, 0x94, 0xa8);
const QColor kBodyNormal(0xd6, 0xdf, 0xf7);
const QColor kBodySpecial(0xef, 0xf3, 0xff);

// The column behind the groups, painted with the panel's background.
class TaskPanelColumn : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x8c, 0xaa, 0xe6));
        g.setColorAt(1, QColor(0x64, 0x82, 0xd2));
        p.fillRect(rect(), g);
    }
};

// An item's wrapped caption. The nested box layouts of the panel ask a caption's height for
// a width several times per pass (their minimum heights are not cached), and each answer
// lays the text out again: the answers are kept until the text, font or style changes.
class TaskPanelText : public QLabel {
public:
    using QLabel::QLabel;

    void setCaption(const QString& caption)
    {
        m_heights.clear();
        setText(caption);
    }

    int heightForWidth(int width) const override
    {
        for (const QPair<int, int>& known : m_heights)
            if (known.first == width)
                return known.second;
        const int height = QLabel::heightForWidth(width);
        if (m_heights.size() >= kKeptHeights)
            m_heights.removeFirst();
        m_heights.append({width, height});
        return height;
    }

protected:
    void changeEvent(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
        case QEvent::LayoutDirectionChange:
            m_heights.clear();
            break;
        default: break;
        }
        QLabel::changeEvent(event);
    }

private:
    static constexpr int kKeptHeights = 4;
    mutable QList<QPair<int, int>> m_heights;
};

} // namespace

// ---- TaskPanelItem

TaskPanelItem::TaskPanelItem(Kind kind, qint32 id, const QString& caption, TaskPanelGroup* group)
    : QWidget(group), m_kind(kind), m_id(id), m_group(group)
{
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_outer->addLayout(row);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(group->panel()->iconSize());
    m_icon->setVisible(false);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = new TaskPanelText(caption, this);
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    if (kind == Link) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    setAccessibleName(caption);
    updateLook();
}

QString TaskPanelItem::caption() const { return m_text->text(); }

void TaskPanelItem::setCaption(const QString& caption)
{
    static_cast<TaskPanelText*>(m_text)->setCaption(caption);
    setAccessibleName(caption);
}

void TaskPanelItem::setIcon(const QIcon& icon)
{
    m_icon->setVisible(!icon.isNull());
    if (!icon.isNull())
        m_icon->setPixmap(icon.pixmap(m_icon->size(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
    m_icon->setProperty("taskIcon", QVariant::fromValue(icon));
}

void TaskPanelItem::setControl(QWidget* control)
{
    m_control = control;
    if (!control)
        return;
    control->setParent(this);
    m_text->setVisible(false);
    m_outer->addWidget(control);
    control->setToolTip(m_text->text());
}

void TaskPanelItem::setItemMargins(const QMargins& margins) { setContentsMargins(margins); }

void TaskPanelItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_kind == Link && isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        emit clicked(this);
    QWidget::mouseReleaseEvent(event);
}

void TaskPanelItem::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_kind == Link && isEnabled() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit clicked(this);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void TaskPanelItem::focusInEvent(QFocusEvent* event)
{
    updateLook();
    // Reached by the keyboard in a panel taller than the window: scrolled into view.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* panel = qobject_cast<TaskPanel*>(up)) {
            panel->ensureWidgetVisible(this, 0, 10);
            break;
        }
    QWidget::focusInEvent(event);
}

void TaskPanelItem::focusOutEvent(QFocusEvent* event)
{
    updateLook();
    QWidget::focusOutEvent(event);
}

void TaskPanelItem::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    updateLook();
    QWidget::enterEvent(event);
}

void TaskPanelItem::leaveEvent(QEvent* event)
{
    m_hover = false;
    updateLook();
    QWidget::leaveEvent(event);
}

void TaskPanelItem::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        updateLook();
        const QIcon icon = m_icon->property("taskIcon").value<QIcon>();
        if (!icon.isNull())
            setIcon(icon);
    }
    QWidget::changeEvent(event);
}

void TaskPanelItem::updateLook()
{
    QPalette pal = m_text->palette();
    QFont font = m_text->font();
    if (m_kind == Link) {
        // The focused link looks as the pointed one does (the window frames it as well).
        const bool lit = (m_hover || hasFocus()) && isEnabled();
        pal.setColor(QPalette::WindowText, !isEnabled() ? kDisabled : lit ? kLinkHover : kLink);
        font.setUnderline(lit);
    } else {
        pal.setColor(QPalette::WindowText, QColor(0x1c, 0x2b, 0x4a));
    }
    m_text->setPalette(pal);
    m_text->setFont(font);
}

// ---- TaskPanelGroup

TaskPanelGroup::TaskPanelGroup(qint32 id, const QString& caption, TaskPanel* panel)
    : QWidget(panel), m_id(id), m_caption(caption), m_panel(panel)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, kCaptionHeight, 0, 0);
    layout->setSpacing(0);
    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(12, 10, 10, 10);
    m_bodyLayout->setSpacing(7);
    layout->addWidget(m_body);
    setAccessibleName(caption);
}

void TaskPanelGroup::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void TaskPanelGroup::setSpecial(bool special)
{
    m_special = special;
    update();
}

void TaskPanelGroup::setExpanded(bool expanded)
{
    m_expanded = expanded;
    m_body->setVisible(expanded);
    update();
}

TaskPanelItem* TaskPanelGroup::add(TaskPanelItem* item)
{
    item->setParent(m_body);
    m_bodyLayout->addWidget(item);
    m_items.append(item);
    connect(item, &TaskPanelItem::clicked, m_panel, &TaskPanel::itemClick);
    return item;
}

TaskPanelItem* TaskPanelGroup::addLinkItem(qint32 id, const QString& caption)
{
    return add(new TaskPanelItem(TaskPanelItem::Link, id, caption, this));
}

TaskPanelItem* TaskPanelGroup::addTextItem(qint32 id, const QString& caption)
{
    return add(new TaskPanelItem(TaskPanelItem::Text, id, caption, this));
}

TaskPanelItem* TaskPanelGroup::addControlItem(qint32 id, const QString& caption, QWidget* control)
{
    TaskPanelItem* item = add(new TaskPanelItem(TaskPanelItem::Control, id, caption, this));
    item->setControl(control);
    return item;
}

TaskPanelItem* TaskPanelGroup::findItem(qint32 id) const
{
    for (TaskPanelItem* item : m_items)
        if (item->id() == id)
            return item;
    return nullptr;
}

QRect TaskPanelGroup::captionRect() const { return QRect(0, 0, width(), kCaptionHeight); }

void TaskPanelGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF caption = captionRect().adjusted(0, 2, 0, 0);

    // Caption bar with rounded top corners.
    QPainterPath bar;
    bar.moveTo(caption.left(), caption.bottom());
    bar.lineTo(caption.left(), caption.top() + kRadius);
    bar.quadTo(caption.left(), caption.top(), caption.left() + kRadius, caption.top());
    bar.lineTo(caption.right() - kRadius, caption.top());
    bar.quadTo(caption.right(), caption.top(), caption.right(), caption.top() + kRadius);
    bar.lineTo(caption.right(), caption.bottom());
    bar.closeSubpath();
    QLinearGradient g(caption.topLeft(), caption.topRight());
    if (m_special) {
        g.setColorAt(0, QColor(0x0c, 0x32, 0x8c));
        g.setColorAt(1, QColor(0x35, 0x6c, 0xd0));
    } else {
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xc6, 0xd3, 0xf7));
    }
    p.fillPath(bar, g);

    // Body.
    if (m_expanded) {
        const QRectF body(0, caption.bottom(), width(), height() - caption.bottom());
        p.fillRect(body, m_special ? kBodySpecial : kBodyNormal);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(body.adjusted(0.5, 0, -0.5, -0.5));
    }

    // Icon, caption text and the fold button.
    int x = 6;
    const QSize iconSize = m_panel->iconSize();
    if (!m_icon.isNull()) {
        const QPixmap pix = m_icon.pixmap(iconSize);
        p.drawPixmap(x, int(caption.center().y() - iconSize.height() / 2.0), pix);
        x += iconSize.width() + 5;
    }
    const QRectF textRect(x, caption.top(), caption.width() - x - 25, caption.height());
    // A caption a little too long for a narrow panel gets a smaller font before it is shortened.
    QFont font = this->font();
    font.setBold(true);
    for (int step = 0; step < 3 && QFontMetricsF(font).horizontalAdvance(m_caption) > textRect.width(); ++step)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    p.setFont(font);
    p.setPen(m_special ? Qt::white : QColor(0x21, 0x5d, 0xc6));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(m_caption, Qt::ElideRight, int(textRect.width())));

    const QPointF c(caption.right() - 14, caption.center().y());
    p.setPen(QPen(m_special ? QColor(0xc6, 0xd3, 0xf7) : QColor(0x9a, 0xb0, 0xe0), 1));
    p.setBrush(m_special ? QColor(0x20, 0x4e, 0xb0) : Qt::white);
    p.drawEllipse(c, 8, 8);
    p.setPen(QPen(m_special ? Qt::white : QColor(0x21, 0x5d, 0xc6), 1.6));
    const qreal d = m_expanded ? -1 : 1;
    for (qreal off : {-2.5, 1.5}) {
        p.drawLine(QPointF(c.x() - 3.5, c.y() + off - d * 1.5), QPointF(c.x(), c.y() + off + d * 1.5));
        p.drawLine(QPointF(c.x(), c.y() + off + d * 1.5), QPointF(c.x() + 3.5, c.y() + off - d * 1.5));
    }
}

void TaskPanelGroup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && captionRect().contains(event->pos()))
        setExpanded(!m_expanded);
    QWidget::mouseReleaseEvent(event);
}

// ---- TaskPanel

TaskPanel::TaskPanel(QWidget* parent) : QScrollArea(parent)
{
    // The links take the focus, one by one; the column itself is no stop.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    m_column = new TaskPanelColumn;
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(10, 10, 10, 10);
    m_columnLayout->setSpacing(12);
    m_columnLayout->addStretch(1);
    setWidget(m_column);
}

TaskPanelGroup* TaskPanel::addGroup(qint32 id, const QString& caption)
{
    auto* group = new TaskPanelGroup(id, caption, this);
    group->setParent(m_column);
    m_columnLayout->insertWidget(m_columnLayout->count() - 1, group);
    m_groups.append(group);
    const QIcon groupIcon = icon(id);
    if (!groupIcon.isNull())
        group->setIcon(groupIcon);
    return group;
}

TaskPanelGroup* TaskPanel::findGroup(qint32 id) const
{
    for (TaskPanelGroup* group : m_groups)
        if (group->id() == id)
            return group;
    return nullptr;
}

TaskPanelItem* TaskPanel::findItem(qint32 id) const
{
    for (TaskPanelGroup* group : m_groups)
        if (TaskPanelItem* item = group->findItem(id))
            return item;
    return nullptr;
}

void TaskPanel::setGroupMargins(const QMargins& margins, int spacing)
{
    m_columnLayout->setContentsMargins(margins);
    m_columnLayout->setSpacing(spacing);
}

QIcon TaskPanel::icon(qint32 id) const { return m_icons.value(id); }

void TaskPanel::setIcon(qint32 id, const QIcon& icon) { m_icons.insert(id, icon); }

void TaskPanel::paintEvent(QPaintEvent* event) { QScrollArea::paintEvent(event); }

void TaskPanel::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Qt shows or hides an as-needed scroll bar from a queued call: a panel that grew tall
    // enough (the window maximized as it first shows) would be laid out and painted once with
    // the bar and then again without it. Setting the policy places the bar at once.
    setVerticalScrollBarPolicy(verticalScrollBarPolicy());
}
