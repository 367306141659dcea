#pragma once

// The desktop's rule for Return in every window of the program: Return (or
// Enter) on a focused push or tool button presses that button; in a box or a
// list it goes on to the window, which presses its default button. Qt presses
// a focused button only in a dialog and only when it is an auto-default one.
namespace GReturnKey {

// Installed once on the application; later calls do nothing.
void pressesFocusedButton();

} // namespace GReturnKey
