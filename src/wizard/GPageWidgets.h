#pragma once

#include <QMap>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CVRestrictedInput;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The controls the personal-information pages are made of, with the looks the
// pages share, and the tables that bind them to subfield letters by name.
namespace GPageWidgets {

// A section's title (Verdana 12 bold) or a label, from the string table.
QLabel* heading(QWidget* parent, const char* name, int textId);
QLabel* label(QWidget* parent, const char* name, int textId);
QLineEdit* textBox(QWidget* parent, const char* name);
// Editable: the lists only propose.
QComboBox* comboBox(QWidget* parent, const char* name);
// The sunken double line between two sections.
QFrame* separator(QWidget* parent, const char* name);
// The help topic shown while one of the controls has the focus.
void setTag(std::initializer_list<QWidget*> controls, int topic);
void setTagOfChildren(QWidget* section, int topic);

// A dialog of a page centred over its owner's window, kept whole on the owner's screen.
void centerOverOwner(QWidget* dialog);

// Runs the reaction each time the control loses the focus, for as long as it lives.
void onFocusOut(QWidget* control, std::function<void()> reaction);

using LetterTable = std::initializer_list<std::pair<const char*, const char*>>;
// Subfield letter to control, the controls found by name under the form.
QMap<QString, QWidget*> byLetter(const QWidget* form, LetterTable table);
// Every control of the map behind the career log's restriction ("^" and "§"
// refused) without a writing check; the wrappers are added to keep.
void restrictAll(const QMap<QString, QWidget*>& controls, std::vector<std::shared_ptr<CVRestrictedInput>>& keep);

} // namespace GPageWidgets
