#include "controls/GCombo.h"

#include "controls/GText.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/ErrorGuard.h"
#include "core/GString.h"

#include <QComboBox>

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
