#include "wizard/CFocusFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool takesTabFocus(const QWidget* w, const QWidget* page)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page);
}

// A box to type in or choose from; a text shown read-only (help, samples) is none.
bool isField(const QWidget* w)
{
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

} // namespace

CFocusFrame::CFocusFrame(QWidget* window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("focusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

QWidget* CFocusFrame::firstField(QWidget* page)
{
    if (!page)
        return nullptr;
    QWidget* firstStop = nullptr;
    // The focus chain runs through the whole window: only the page's own controls count.
    QWidget* w = page->nextInFocusChain();
    for (int guard = 0; w && w != page && guard < 10000; w = w->nextInFocusChain(), ++guard) {
        if (!page->isAncestorOf(w) || !takesTabFocus(w, page))
            continue;
        // A combo box's own line edit stands for the combo box.
        QWidget* control = w;
        if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
            control = combo;
        if (isField(control))
            return control;
        if (!firstStop)
            firstStop = control;
    }
    return firstStop;
}

void CFocusFrame::follow(QWidget* focused)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = nullptr;
    if (!focused || !m_window || focused == m_window || !m_window->isAncestorOf(focused) || focused == this) {
        hide();
        return;
    }
    m_target = focused;
    m_target->installEventFilter(this);
    place();
}

void CFocusFrame::place()
{
    QWidget* target = m_target;
    if (!target || !target->isVisible() || !target->parentWidget()) {
        hide();
        return;
    }
    // Over the control, inside its parent, so the parent's clipping keeps it with the control.
    if (parentWidget() != target->parentWidget()) {
        setParent(target->parentWidget());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setGeometry(target->geometry());
    raise();
    show();
    update();
}

bool CFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        // A control raised (a failed writing check brings its box forward) would
        // cover the frame: it goes over the control again.
        case QEvent::ZOrderChange:
            place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CFocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Active, QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
