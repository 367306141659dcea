#pragma once

class QDialog;
class QWidget;

// Where a box belongs, and how it is put there: above the window whose work
// raised it, modal to that window alone and centred on it, whatever the window
// manager. A box keeps its own parent: one the stack owns is never handed to a
// window that may be deleted while it runs.
namespace GOwnerWindow {

// How long the keyboard must rest before a box nobody asked for opens.
constexpr int kTypingPause = 1000;

// The window the person works in now: the active modal dialog, else the
// active window, else the window holding the keyboard focus, else the last
// window that was active and still shows. None when no window shows.
QWidget* find();

// Puts the box above its owner: the named one, else the box's parent window,
// else the found one. It becomes modal to that window (to the whole program
// when there is none) and opens centred on it, in front. A box raised by a
// timer or a finished job while the person types first waits until typing
// pauses, and then takes the keyboard only from the window it blocks.
// Call before exec() or show().
void adopt(QDialog* box, QWidget* owner = nullptr);

// adopt(), then exec(): the dialog's result.
int exec(QDialog& box, QWidget* owner = nullptr);

// Centres a window on the window it stands above (its parent's or its owner's),
// on its screen when it has none; kept on the screen.
void centre(QWidget* window);

// Whether a key was pressed within the last kTypingPause.
bool typing();

// From now on a modal dialog shown without a parent (one whose maker names no
// owner) is kept above the window the person works in, and takes the keyboard.
// Called once at start.
void watchParentlessDialogs();

} // namespace GOwnerWindow
