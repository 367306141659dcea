#pragma once

class QWidget;

// A side control placed in a container of the main window.
class IController {
public:
    virtual ~IController() = default;
    virtual void attach(QWidget* Container) = 0;
    virtual void detach() = 0;
    virtual void resize(QWidget* Container) = 0;
};
