#pragma once

class CWindowPosition;
class QWidget;

// The main window's place, kept in the program's settings key (the window part of GApp).
namespace GApp {

// The stored place; maximised when none is stored or it was stored minimised.
CWindowPosition readWindowPosition();
// Stores the window's state and place in twips; nothing when window is null.
void saveWindowPosition(QWidget* window);

} // namespace GApp
