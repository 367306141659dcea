#pragma once

#include <QtGlobal>

class QAbstractScrollArea;
class QWidget;

// Helpers that work on a whole window.
namespace GForms {

// The dynamic property that holds a control's tag (the wizards keep a help-topic
// number there).
inline constexpr const char* kTagProperty = "Tag";

// Switches the window's minimise and maximise buttons: those it has go, those it
// lacks come. A visible window is shown again with its new frame.
void toggleMinMaxButtons(QWidget* form);

// The control of the form (any depth, in creation order) whose tag reads as a whole
// number and is smallest; the last one met wins a tie; nullptr when no tag is numeric.
QWidget* getMinimumTagControl(const QWidget* form);

// A text only to read is a Tab stop while it is longer than its box (the arrows
// scroll it then), and none while it shows whole: a stop there would take keys
// and do nothing with them.
void tabStopWhileScrolling(QAbstractScrollArea* text);

} // namespace GForms
