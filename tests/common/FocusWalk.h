#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

// The road through a window with the keyboard alone, as a person without a
// mouse takes it: the Tab chain, and what each stop on it does with keys.
// The judges answer one line per fault, empty when there is none.
namespace FocusWalk {

// One place Tab stops at, with its rectangle in the window's coordinates.
struct Stop {
    QPointer<QWidget> widget;
    QRect rect;
};

// "QLineEdit txtName (10,20 120x22)", for failure messages.
QString describe(const QWidget* widget);
QString describe(const std::vector<Stop>& stops);

// Shows the window and makes it the active one, so the focus moves in it.
void activate(QWidget* window);

// Tab pressed from the focused widget until the focus comes back to it: the
// stops in the order reached, the focused one first. A Tab that leaves the
// focus where it is counts as a stop of its own (a place nothing shows), and
// ends the walk when it happens three times running.
std::vector<Stop> tabChain(QWidget* window, int limit = 400);

// The chain turned round to start at the first stop inside scope that follows
// one outside it (a page's first stop after the frame's buttons); with no stop
// inside, at the stop that reads first.
std::vector<Stop> startingIn(const std::vector<Stop>& chain, const QWidget* scope);
// The stops inside scope, in the chain's order.
std::vector<Stop> inside(const std::vector<Stop>& chain, const QWidget* scope);

// Reading order: each stop is below the one before it, or on its row and to
// its right. Allowed besides: a button touching the box before it is that
// box's own button (the next stop is judged from the box), and a stop above
// that lies right of every stop since the last such jump starts a new column,
// unless it stands on a row of a grid with one of them (a grid reads row by row).
// A button touching the box after it, not left of it, comes too early: a box
// is followed by its own buttons.
QStringList readingOrderFaults(const std::vector<Stop>& stops);

// Each stop looks different with the focus on it than with the focus on
// another stop (its own look or a focus frame drawn over it).
QStringList hiddenFocusFaults(QWidget* window, const std::vector<Stop>& stops);

// Each stop does something with keys: a box takes a typed character (a letter,
// else a digit; taken out again with Backspace), a button or an option is
// one, a link takes Return, a list or a scrollable view is moved by the
// arrows. Any other stop takes what is typed and drops it.
QStringList lostKeyFaults(QWidget* window, const std::vector<Stop>& stops);

// Return on each push or tool button of a window, one at a time: it presses
// that button and no other. `open` shows the window where the walk starts and
// hands its Tab chain to the visit while it shows (a modal dialog from inside
// its own loop); it is called again before each press, since a press may move
// on or close the window. A box another press opens meanwhile is closed. The
// buttons whose press opened a modal dialog are named in `openers`.
using Visit = std::function<void(const std::vector<Stop>& chain)>;
QStringList returnPressFaults(const std::function<void(const Visit&)>& open, QStringList* openers = nullptr);

// Return in a window and in each modal dialog its buttons open: the window's
// buttons as returnPressFaults presses them; each dialog's Tab chain read as
// the dialog reads, then its own buttons pressed in turn.
QStringList returnPressFaultsWithDialogs(const std::function<void(const Visit&)>& open);

// Clicks the opener and hands the chain of the modal dialog it opens to the
// visit; a dialog still open after it is cancelled. False when none opened.
bool visitModalOpenedBy(QAbstractButton* opener, const Visit& visit);

// A widget named by its place among its window's named widgets and its text,
// the same in a window opened again.
QString keyOf(const QWidget* widget);

// The text of a box (line edit, combo box, multi-line box, spin box).
QString textOf(const QWidget* box);

} // namespace FocusWalk
