#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QListWidget;

// List-box routines. Positions count from 0. A check-box list is one whose items show a
// check box (they hold a check state); there "selected" means checked. A multi-select
// list is one that selects several items, or a check-box list.
namespace GListBox {

// Removes the items from the last down to firstIndex.
void removeTail(QListWidget* list, int firstIndex);
// Selects (or deselects) every item, from the last to the first; no item is current after.
void lstCheckAll(QListWidget* list);
void lstUncheckAll(QListWidget* list);
// The indexes of the selected items and their count; for a list that is not
// multi-select the array is emptied and -1 is returned.
qint32 lstGetSelItems(QListWidget* list, QList<qint32>& items);
// The indexes of the unselected items and their count. With nothing selected (or a list
// that is not multi-select) the count of selected items comes back and the array is left
// as it is; with everything selected -1 comes back and the array is emptied.
qint32 lstGetUnSelItems(QListWidget* list, QList<qint32>& items);
// Deselects all and selects the first item beginning with the text, letter case aside;
// its index, or -1.
qint32 lstSelect(const QString& text, QListWidget* list);
// Moves the current item one place up (direction 0) or down (1), with its data.
void lstMoveItem(QListWidget* list, int direction);
// outData[i] = the item data (Qt::UserRole) of the item at indexes[i].
void getItemData(QListWidget* list, const QList<qint32>& indexes, QVariantList& outData);
// Shows the horizontal scroll bar for a content twice the list's width, or takes it away.
void lstHScroll(QListWidget* list, bool show);

} // namespace GListBox
