#pragma once

class QWidget;

// The program's own windows show which control has the focus with a frame
// (CFocusFrame), each from the first time one of its controls takes the focus.
// Qt's standard dialogs and popups keep their own look.
namespace GFocusFrames {

// Once per run, before the first window shows.
void frameEveryWindow();
// Whether the window is one of the program's own (not a Qt standard dialog or popup).
bool isOwnWindow(const QWidget* window);

} // namespace GFocusFrames
