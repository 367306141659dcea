#pragma once

#include <functional>

class QToolBar;
class QWidget;

// Return and Enter (and Space, unless the control presses itself on Space) run on a
// control what a click on it runs: for labels made links, pictures and buttons
// whose own keys do nothing. The control becomes a Tab stop.
namespace KeyActivation {

enum class Keys { ReturnAndSpace, ReturnOnly };

void install(QWidget* control, std::function<void()> action, Keys keys = Keys::ReturnAndSpace);
// A toolbar's buttons (which take no focus of their own) become Tab stops that Space and
// Return press; call it once its actions are added.
void installOnToolBar(QToolBar* toolbar);

} // namespace KeyActivation
