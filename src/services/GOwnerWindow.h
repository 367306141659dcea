#pragma once

class QDialog;
class QWidget;

// Where a box opened without a window of its own belongs, and how it is put
// there: above that window, modal and active, whatever the window manager
// (a parentless box may open behind a window that is not the main one).
namespace GOwnerWindow {

// The window the person works in now: the active modal dialog, else the
// active window, else the window holding the keyboard focus, else the last
// window that was active and still shows. None when no window shows.
QWidget* find();

// Gives a box without a parent the owner (the found one when none is named)
// as its parent, its own window flags kept, makes it modal to the whole
// program and, once it shows, raises and activates it. A box with a parent
// keeps it. Call before exec() or show().
void adopt(QDialog* box, QWidget* owner = nullptr);

// adopt(), then exec(): the dialog's result.
int exec(QDialog& box, QWidget* owner = nullptr);

// From now on a modal dialog shown without a parent (one whose maker names no
// owner) is kept above the window the person works in, and takes the keyboard.
// Called once at start.
void watchParentlessDialogs();

} // namespace GOwnerWindow
