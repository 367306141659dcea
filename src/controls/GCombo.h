#pragma once

#include <QString>

class CStringList;
class QComboBox;

// Combo-box routines.
namespace GCombo {

// Adds the "#"-separated items of the string-table entry, in order, duplicates and all.
void loadComboFromRes(int id, QComboBox* combo);
// Adds a non-empty text at the end unless an item equal to it (letter case counts) is listed.
void addDistinctItem(QComboBox* combo, const QString& text);
// Adds the subfield sDelim of every string (the whole string when sDelim is empty)
// through addDistinctItem.
void loadSubFieldToCombo(const CStringList& list, const QString& sDelim, QComboBox* combo);
// Puts the items in alphabetical order (Spanish rules, letter case ignored), as a
// sorted combo box keeps them; the text shown stays.
void sortItems(QComboBox* combo);
// The width in twips of the widest item in the combo's font; 0 for an empty combo.
qint32 getMaxWidthInTwips(QComboBox* combo);

} // namespace GCombo
