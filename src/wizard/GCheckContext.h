#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

// The box whose writing check is running, told by the restricted wrappers: the
// help window files a failing check's advice under that box, and a check that
// finishes its work later (the spelling) asks for the box to be checked again.
namespace GCheckContext {

struct Box {
    QPointer<QWidget> control;
    std::function<void()> checkAgain;
};

// The box for the time of one check.
class Scope {
public:
    Scope(QWidget* control, std::function<void()> checkAgain);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    Box m_box;
    const Box* m_previous;
};

// The box of the running check; nullptr outside one.
const Box* current();

} // namespace GCheckContext
