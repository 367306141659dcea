#include "controls/GListBox.h"

#include "core/ErrorGuard.h"

#include <QListWidget>
#include <QScrollBar>

namespace {

bool isCheckList(const QListWidget* list)
{
    return list->count() > 0 && list->item(0)->data(Qt::CheckStateRole).isValid();
}

bool isMultiSelect(const QListWidget* list)
{
    const auto mode = list->selectionMode();
    return mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection
        || isCheckList(list);
}

bool isSelected(const QListWidget* list, int i)
{
    const QListWidgetItem* item = list->item(i);
    return isCheckList(list) ? item->checkState() == Qt::Checked : item->isSelected();
}

void setSelected(QListWidget* list, int i, bool selected)
{
    QListWidgetItem* item = list->item(i);
    if (isCheckList(list))
        item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    else
        item->setSelected(selected);
}

// The system's selected count: -1 for a list that is not multi-select.
qint32 selectedCount(const QListWidget* list)
{
    if (!isMultiSelect(list))
        return -1;
    qint32 n = 0;
    for (int i = 0; i < list->count(); ++i)
        if (isSelected(list, i))
            ++n;
    return n;
}

void noCurrentItem(QListWidget* list)
{
    if (isMultiSelect(list))
        list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    else
        list->setCurrentRow(-1, QItemSelectionModel::Clear);
}

void setAll(QListWidget* list, bool selected)
{
    for (int i = list->count() - 1; i >= 0; --i)
        setSelected(list, i, selected);
    noCurrentItem(list);
}

} // namespace

namespace GListBox {

void removeTail(QListWidget* list, int firstIndex)
{
    guarded("GListBox", "removeTail", [&] {
        for (int i = list->count() - 1; i >= std::max(firstIndex, 0); --i)
            delete list->takeItem(i);
    });
}

void lstCheckAll(QListWidget* list)
{
    guarded("GListBox", "lstCheckAll", [&] { setAll(list, true); });
}

void lstUncheckAll(QListWidget* list)
{
    guarded("GListBox", "lstUncheckAll", [&] { setAll(list, false); });
}

qint32 lstGetSelItems(QListWidget* list, QList<qint32>& items)
{
    return guarded("GListBox", "lstGetSelItems", qint32(0), [&]() -> qint32 {
        const qint32 count = selectedCount(list);
        items.clear();
        if (count <= 0)
            return count;
        for (int i = 0; i < list->count(); ++i)
            if (isSelected(list, i))
                items << i;
        return static_cast<qint32>(items.size());
    });
}

qint32 lstGetUnSelItems(QListWidget* list, QList<qint32>& items)
{
    return guarded("GListBox", "lstGetUnSelItems", qint32(0), [&]() -> qint32 {
        const qint32 count = selectedCount(list);
        if (count <= 0)
            return count;
        items.clear();
        if (count == list->count())
            return -1;
        const qsizetype room = list->count() - count;
        for (int i = 0; i < list->count() && items.size() < room; ++i)
            if (!isSelected(list, i))
                items << i;
        return static_cast<qint32>(items.size());
    });
}

qint32 lstSelect(const QString& text, QListWidget* list)
{
    return guarded("GListBox", "lstSelect", qint32(-1), [&]() -> qint32 {
        if (isMultiSelect(list)) {
            for (int i = 0; i < list->count(); ++i)
                if (isSelected(list, i))
                    setSelected(list, i, false);
        } else {
            list->clearSelection();
        }
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
                setSelected(list, i, true);
                return i;
            }
        }
        return -1;
    });
}

void lstMoveItem(QListWidget* list, int direction)
{
    guarded("GListBox", "lstMoveItem", [&] {
        const int selected = list->currentRow();
        if (selected < 0)
            return;
        if (direction == 0 && selected > 0) {
            // The item above goes to just below the selected one.
            QListWidgetItem* above = list->takeItem(selected - 1);
            list->insertItem(selected, above);
        } else if (direction == 1 && selected < list->count() - 1) {
            QListWidgetItem* below = list->takeItem(selected + 1);
            list->insertItem(selected, below);
        }
    });
}

void getItemData(QListWidget* list, const QList<qint32>& indexes, QVariantList& outData)
{
    guarded("GListBox", "getItemData", [&] {
        outData.clear();
        for (const qint32 index : indexes) {
            const QListWidgetItem* item = list->item(index);
            outData << (item ? item->data(Qt::UserRole) : QVariant());
        }
    });
}

void lstHScroll(QListWidget* list, bool show)
{
    guarded("GListBox", "lstHScroll", [&] {
        list->setHorizontalScrollBarPolicy(show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        if (show)
            list->horizontalScrollBar()->setRange(0, list->width());
    });
}

} // namespace GListBox
