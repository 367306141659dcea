#include "editor/GFormatPainter.h"

#include "editor/CTxTextFormat.h"
#include "editor/EditorTab.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {

// Lives as a child of the control and so goes with it.
class PainterHook : public QObject {
public:
    explicit PainterHook(TxTextControl* control)
        : QObject(control), m_control(control), m_viewport(control->viewport())
    {
        setObjectName(QStringLiteral("formatPainter"));
        control->installEventFilter(this);
        m_viewport->installEventFilter(this);
        m_wait.setSingleShot(true);
        connect(&m_wait, &QTimer::timeout, this, [this] {
            if (painter->isPending())
                apply();
        });
    }
    std::shared_ptr<CTxTextFormat> painter = std::make_shared<CTxTextFormat>();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painter->isPending())
            return false;
        // The viewport kept from the start: while the control is being destroyed
        // its events still come here, and the control can no longer be asked.
        if (watched == m_viewport && event->type() == QEvent::MouseButtonDblClick)
            m_doubleClicked = true;
        if (watched == m_viewport && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A click alone may be the first of a double click, which selects
            // a word: the format waits for it as long as a double click takes.
            if (!m_control->textCursor().hasSelection() && !m_doubleClicked) {
                m_wait.start(QApplication::doubleClickInterval());
                return false;
            }
            apply();
        }
        if (watched == m_control && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_wait.stop();
            m_doubleClicked = false;
            painter->Cancel(m_control);
            GFormatPainter::showDefault(m_control);
            return true;
        }
        return false;
    }

private:
    void apply()
    {
        m_wait.stop();
        m_doubleClicked = false;
        painter->paste(m_control);
        GFormatPainter::showDefault(m_control);
    }

    TxTextControl* m_control;
    QObject* m_viewport;
    QTimer m_wait;
    bool m_doubleClicked = false;
};

PainterHook* hookOf(TxTextControl* control)
{
    auto* hook = control->findChild<PainterHook*>(QStringLiteral("formatPainter"), Qt::FindDirectChildrenOnly);
    return hook ? hook : new PainterHook(control);
}

EditorTab* tabOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* tab = qobject_cast<EditorTab*>(w))
            return tab;
    return nullptr;
}

// A small brush over a text caret, drawn once.
QCursor paintingCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(4, 2, 4, 18);
    p.drawLine(1, 2, 7, 2);
    p.drawLine(1, 18, 7, 18);
    p.setBrush(QColor(250, 200, 40));
    p.drawRoundedRect(12, 4, 16, 8, 2, 2);
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(18, 12, 4, 12);
    return QCursor(pixmap, 4, 10);
}

} // namespace

namespace GFormatPainter {

std::shared_ptr<CTxTextFormat> of(TxTextControl* control)
{
    return control ? hookOf(control)->painter : nullptr;
}

void showPainting(TxTextControl* control)
{
    if (EditorTab* tab = tabOf(control)) {
        tab->setMouseIcon(paintingCursor());
        tab->setMousePointer(99);
    } else if (control) {
        control->viewport()->setCursor(paintingCursor());
    }
}

void showDefault(TxTextControl* control)
{
    if (EditorTab* tab = tabOf(control))
        tab->setMousePointer(0);
    else if (control)
        control->viewport()->unsetCursor();
}

} // namespace GFormatPainter
