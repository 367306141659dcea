#pragma once

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

// The small editor dialogs share one look: a fixed dialog window without
// minimise or maximise boxes, its controls on the soft gradient background.
namespace GDialogFrame {

// Makes the dialog a fixed tool dialog and returns the background to lay the
// controls out on (it fills the dialog).
QWidget* install(QDialog* dialog, bool closeBox = true);
// The two answer buttons at the right of a row: the first accepts the dialog
// (and is its default button), the second rejects it.
QLayout* buttonRow(QDialog* dialog, QPushButton* ok, QPushButton* cancel);

} // namespace GDialogFrame
