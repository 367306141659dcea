#pragma once

#include <memory>

class CVRestrictedCombobox;
class CVRestrictedTextbox;
class ISemanticMistake;
class QComboBox;
class QWidget;

// The input controls bound to the career log (the control-making part of GIsisFields).
namespace GIsisFields {

// A restricted wrapper over the control that refuses "^" and "§" and runs the
// writing check; with no check given, a new always-passing check is made and
// handed back through rSemanticMistake. On a failure, a wrapper not set up.
std::shared_ptr<CVRestrictedTextbox> makeIsisRestrictedTextBox(QWidget* rTextBox,
                                                               std::shared_ptr<ISemanticMistake>& rSemanticMistake);
std::shared_ptr<CVRestrictedCombobox> makeIsisRestrictedComboBox(QComboBox* rCombo,
                                                                 std::shared_ptr<ISemanticMistake>& rSemanticMistake);

} // namespace GIsisFields
