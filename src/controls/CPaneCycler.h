#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// F6 and Shift+F6 move the keyboard between the panes of a window, in reading
// order, as desktop programs do; Tab then moves within the pane. A pane is
// entered at the control that had the focus when it was left, else where its
// owner says (a document to type in), else at its first Tab stop. Hidden,
// disabled and empty panes are passed over.
class CPaneCycler : public QObject {
    Q_OBJECT
public:
    explicit CPaneCycler(QWidget* window);

    // The panes in reading order; the visible ones among them count.
    void setPanes(const QList<QWidget*>& panes);
    // Where a pane is entered when it was never left from a control still there (none: its first stop).
    void setEntryFinder(std::function<QWidget*(QWidget* pane)> finder) { m_entryFinder = std::move(finder); }
    // Gives the focus to the pane, where it would be entered; false when it cannot take it.
    bool enter(QWidget* pane);
    // The panes that can take the focus now.
    QList<QWidget*> reachablePanes() const;
    // The pane holding the focus; none when the focus is elsewhere.
    QWidget* currentPane() const;
    // Moves to the next (or previous) pane; false when no pane can take the focus.
    bool cycle(bool forward);
    // Where Tab (or Shift+Tab) goes from the focus: the next stop of its pane, after
    // the pane's last one the first of the next pane. None when the focus is in no pane.
    QWidget* nextTabStop(bool forward) const;
    // The first (or last) Tab stop inside the widget, in the window's Tab order.
    static QWidget* tabStop(QWidget* container, bool first = true);
    // Every Tab stop inside the widget, in the window's Tab order.
    static QList<QWidget*> tabStops(QWidget* container);

private:
    void remember(QWidget* focused);
    QWidget* entryOf(QWidget* pane) const;

    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_panes;
    QHash<QWidget*, QPointer<QWidget>> m_lastFocus;
    std::function<QWidget*(QWidget*)> m_entryFinder;
};
