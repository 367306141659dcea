#pragma once

class QWidget;

// A control added to the main window at run time: its container places it
// through the extender and makes it a child of a container.
class IDynamicUserControl {
public:
    virtual ~IDynamicUserControl() = default;
    // What its container moves, shows and orders.
    virtual QWidget* Extender() = 0;
    virtual void setParent(QWidget* container) = 0;
};
