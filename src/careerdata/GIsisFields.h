#pragma once

#include <QString>
#include <memory>

class CVRestrictedCombobox;
class CVRestrictedTextbox;
class ISemanticMistake;
class QComboBox;
class QWidget;

// Stored text and the input controls bound to the career log.
namespace GIsisFields {

// Trimmed, then the ISIS escape and the markup escape: the stored form without
// the line-break step.
QString cleanupChars(const QString& text);
// Cut at the first NUL, the ISIS escape and the markup escape undone.
QString decodeFieldContents(const QString& text);

// A restricted wrapper over the control that refuses "^" and "§" and runs the
// writing check; with no check given, a new always-passing check is made and
// handed back through rSemanticMistake. On a failure, a wrapper not set up.
std::shared_ptr<CVRestrictedTextbox> makeIsisRestrictedTextBox(QWidget* rTextBox,
                                                               std::shared_ptr<ISemanticMistake>& rSemanticMistake);
std::shared_ptr<CVRestrictedCombobox> makeIsisRestrictedComboBox(QComboBox* rCombo,
                                                                 std::shared_ptr<ISemanticMistake>& rSemanticMistake);

} // namespace GIsisFields
