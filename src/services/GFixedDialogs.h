#pragma once

// Windows that ask for a fixed size (Qt::MSWindowsFixedSizeDialogHint, which
// only Windows honours) keep the size they open at, grown when what they show
// needs more: the window manager then draws no resize strip under their
// buttons. Installed once on the application; later calls do nothing.
namespace GFixedDialogs {

void keepThemFixed();

} // namespace GFixedDialogs
