#include "controls/GCombo.h"

#include "controls/GText.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QCollator>
#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>

namespace GCombo {

void loadComboFromRes(int id, QComboBox* combo)
{
    guarded("GCombo", "loadComboFromRes", [&] {
        const std::shared_ptr<CStringList> items = CString(GString::rcString(id)).Parse(QStringLiteral("#"));
        for (int i = 1; i <= items->Count(); ++i)
            combo->addItem(items->Item(i));
    });
}

void addDistinctItem(QComboBox* combo, const QString& text)
{
    guarded("GCombo", "addDistinctItem", [&] {
        if (text.isEmpty())
            return;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i) == text)
                return;
        combo->addItem(text);
    });
}

void loadSubFieldToCombo(const CStringList& list, const QString& sDelim, QComboBox* combo)
{
    guarded("GCombo", "loadSubFieldToCombo", [&] {
        for (int i = 1; i <= list.Count(); ++i) {
            const QString item = list.Item(i);
            addDistinctItem(combo, sDelim.isEmpty() ? item : CString(item).SubField(sDelim));
        }
    });
}

void sortItems(QComboBox* combo)
{
    guarded("GCombo", "sortItems", [&] {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCollator collator{QLocale(QLocale::Spanish, QLocale::Spain)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(items.begin(), items.end(),
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        const QString shown = combo->currentText();
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItems(items);
        if (combo->isEditable())
            combo->setEditText(shown);
        else
            combo->setCurrentIndex(combo->findText(shown));
    });
}

qint32 getMaxWidthInTwips(QComboBox* combo)
{
    return guarded("GCombo", "getMaxWidthInTwips", qint32(0), [&] {
        qint32 widest = 0;
        for (int i = 0; i < combo->count(); ++i) {
            qint32 width = 0;
            qint32 height = 0;
            GText::StringHeightWidth(combo, combo->itemText(i), width, height);
            widest = std::max(widest, width);
        }
        return widest;
    });
}

} // namespace GCombo
