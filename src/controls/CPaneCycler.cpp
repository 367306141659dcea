/*
 * Moves the keyboard focus between the panes of a window on F6 and Shift+F6. Focus changes are
 * recorded per pane, so that cycle and enter can return to the control last used there. Both work
 * on reachablePanes, which keeps the order given to setPanes and leaves out panes that are gone,
 * hidden, disabled or without a tab stop. nextTabStop only works out a target and leaves the focus
 * where it is.
 */
#include "controls/CPaneCycler.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace {

// A control with a focus proxy hands its focus on, so it is left out and the proxy is judged on
// its own.
bool takesTabFocus(const QWidget* w, const QWidget* container)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(container) && !w->focusProxy();
}

} // namespace

CPaneCycler::CPaneCycler(QWidget* window) : QObject(window), m_window(window)
{
    auto* forward = new QShortcut(QKeySequence(Qt::Key_F6), window);
    auto* backward = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), window);
    connect(forward, &QShortcut::activated, this, [this] { cycle(true); });
    connect(backward, &QShortcut::activated, this, [this] { cycle(false); });
    // The new widget is null when the focus leaves the application; remember skips that, so the
    // last place in each pane survives.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { remember(now); });
}

void CPaneCycler::setPanes(const QList<QWidget*>& panes)
{
    m_panes.clear();
    for (QWidget* pane : panes)
        m_panes << pane;
}

QList<QWidget*> CPaneCycler::tabStops(QWidget* container)
{
    QList<QWidget*> stops;
    if (!container)
        return stops;
    // A pane may be one control (a document to type in).
    if (takesTabFocus(container, container))
        stops << container;
    // The focus chain runs through the whole window: only the container's own controls count.
    QWidget* w = container->nextInFocusChain();
    // The chain is a ring, so the walk normally ends back at the container; the counter ends it if
    // that never happens.
    for (int guard = 0; w && w != container && guard < 100000; w = w->nextInFocusChain(), ++guard)
        if (container->isAncestorOf(w) && takesTabFocus(w, container))
            stops << w;
    return stops;
}

QWidget* CPaneCycler::tabStop(QWidget* container, bool first)
{
    const QList<QWidget*> stops = tabStops(container);
    return stops.isEmpty() ? nullptr : first ? stops.first() : stops.last();
}

QList<QWidget*> CPaneCycler::reachablePanes() const
{
    QList<QWidget*> panes;
    for (const QPointer<QWidget>& pane : m_panes)
        if (pane && pane->isVisible() && pane->isEnabled() && tabStop(pane))
            panes << pane.data();
    return panes;
}

// If panes are nested, the first one in the list that holds the focus wins.
QWidget* CPaneCycler::currentPane() const
{
    const QWidget* focused = QApplication::focusWidget();
    for (const QPointer<QWidget>& pane : m_panes)
        if (pane && focused && (pane == focused || pane->isAncestorOf(focused)))
            return pane;
    return nullptr;
}

// Goes through the whole list without stopping, so nested panes each note the same control.
void CPaneCycler::remember(QWidget* focused)
{
    for (const QPointer<QWidget>& pane : m_panes)
        if (pane && focused && (pane == focused || pane->isAncestorOf(focused)))
            m_lastFocus.insert(pane.data(), focused);
}

// Tries the control last focused, then the one the entry finder names, then falls back on tabStop.
QWidget* CPaneCycler::entryOf(QWidget* pane) const
{
    // Checked on every entry, because a remembered control may have been deleted, hidden or
    // disabled since.
    const auto usable = [pane](const QWidget* w) {
        return w && (w == pane || (pane->isAncestorOf(w) && w->isVisibleTo(pane))) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus);
    };
    const QPointer<QWidget> last = m_lastFocus.value(pane);
    if (usable(last))
        return last;
    if (QWidget* named = m_entryFinder ? m_entryFinder(pane) : nullptr; usable(named))
        return named;
    return tabStop(pane);
}

bool CPaneCycler::enter(QWidget* pane)
{
    if (!reachablePanes().contains(pane))
        return false;
    QWidget* target = entryOf(pane);
    if (!target)
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidget* CPaneCycler::nextTabStop(bool forward) const
{
    QWidget* pane = currentPane();
    if (!pane)
        return nullptr;
    const QList<QWidget*> stops = tabStops(pane);
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    // The focus may sit on a control that is no tab stop, which leaves no place to count from.
    if (at < 0)
        return nullptr;
    if (forward && at + 1 < stops.size())
        return stops.at(at + 1);
    if (!forward && at > 0)
        return stops.at(at - 1);
    // Past the pane's end: on to the next pane in reading order (round to the first).
    const QList<QWidget*> panes = reachablePanes();
    const qsizetype here = panes.indexOf(pane);
    if (here < 0)
        return nullptr;
    const qsizetype count = panes.size();
    // Adding count - 1 steps back without going below zero: from pane 0 of 3, (0 + 2) % 3 is 2.
    // Forward enters at the first stop, backward at the last.
    return tabStop(panes.at((here + (forward ? 1 : count - 1)) % count), forward);
}

bool CPaneCycler::cycle(bool forward)
{
    const QList<QWidget*> panes = reachablePanes();
    if (panes.isEmpty())
        return false;
    const qsizetype at = panes.indexOf(currentPane());
    const qsizetype count = panes.size();
    // With the focus outside the reachable panes, forward starts at the first and backward at the
    // last. Otherwise it wraps round: forward from pane 3 of 0 to 3 gives (3 + 1) % 4 = 0.
    const qsizetype next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    QWidget* target = entryOf(panes.at(next));
    if (!target)
        return false;
    // A shortcut's focus: a control that keeps a place of its own (a page's link) is
    // entered there again, as Tab would not.
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}
