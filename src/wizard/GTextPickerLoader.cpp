#include "wizard/GTextPickerLoader.h"

#include "core/CString.h"
#include "core/CStringList.h"
#include "core/GString.h"
#include "widgets/common/ITextPicker.h"

namespace GTextPickerLoader {

void loadText(const QString& text, ITextPicker& Picker, int maxItems)
{
    const auto lines = GString::CString(text)->Parse(QStringLiteral("\r\n"));
    if (lines->Count() == 0)
        return;
    const QString category = lines->RemoveHead();
    Picker.addCategory(category);
    lines->Sort(true);
    const int count = maxItems > 0 ? std::min(maxItems, lines->Count()) : lines->Count();
    for (int i = 1; i <= count; ++i)
        Picker.addItem(lines->Item(i), category);
}

void loadTextRange(int firstId, int lastId, ITextPicker& Picker, int maxItems)
{
    for (int id = firstId; id <= lastId; ++id)
        loadText(GString::rcFile(id, QStringLiteral("TEXT")), Picker, maxItems);
}

} // namespace GTextPickerLoader
