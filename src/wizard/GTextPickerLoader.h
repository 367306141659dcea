#pragma once

#include <QString>

class ITextPicker;

// The "TEXT" sample resources: line 1 the category, each further line a phrase.
namespace GTextPickerLoader {

// Adds the resources firstId..lastId, one category each, in id order; a missing
// or empty resource adds nothing. maxItems of 0 or less means every phrase.
void loadTextRange(int firstId, int lastId, ITextPicker& Picker, int maxItems);
// One resource's text: its category and its first maxItems phrases in
// alphabetical order, letter case aside. Lines end in CR LF, CR or LF.
void loadText(const QString& text, ITextPicker& Picker, int maxItems);

} // namespace GTextPickerLoader
