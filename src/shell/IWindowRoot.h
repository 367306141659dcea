#pragma once

class CWindowTree;
class QWidget;

// The main window as the root of a window tree.
class IWindowRoot {
public:
    virtual ~IWindowRoot() = default;
    virtual void addedToTree(CWindowTree& Sender) = 0;
    // Enabled again, default pointer, repainted.
    virtual void activateYourself(CWindowTree& Sender) = 0;
    // Disabled, with the no-drop pointer.
    virtual void deactivateYourself(CWindowTree& Sender) = 0;
    // The window that owns the leaves' windows.
    virtual QWidget* RootWindow() = 0;
};
