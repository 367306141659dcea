#pragma once

#include <QList>
#include <QVariant>
#include <Qt>

class QComboBox;
class QDialog;
class QWidget;
class UImageBox;

// What the name and address details windows share: their frame, their layout
// (the section picture at the left, one captioned row per part, OK and Cancel)
// and the loading of their lists.
namespace GDetailsWindow {

Qt::WindowFlags flags();
// Lays the rows out with the captions of the string ids; the picture box it makes.
UImageBox* build(QDialog* window, const QList<QWidget*>& entries, const QList<int>& captionIds);
// OK (default, Enter) accepts, Cancel (Esc) refuses; captions 5005 and 5002.
void setButtons(QDialog* window);
// Each element of an array (a list or a string list) is added to the combo's list.
void appendItems(QComboBox* combo, const QVariant& items);

} // namespace GDetailsWindow
