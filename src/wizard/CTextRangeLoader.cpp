#include "wizard/CTextRangeLoader.h"

#include "core/ErrorGuard.h"
#include "widgets/common/ITextPicker.h"
#include "wizard/GTextPickerLoader.h"

CTextRangeLoader::CTextRangeLoader(const char* module, int careerFirst, int careerLast, int personalId,
                                   int maxItems)
    : m_module(module), m_careerFirst(careerFirst), m_careerLast(careerLast), m_personalId(personalId),
      m_maxItems(maxItems)
{
}

void CTextRangeLoader::LoadCareer(ITextPicker& Picker)
{
    guarded(m_module, "ITextPickerLoader_LoadCareer",
            [&] { GTextPickerLoader::loadTextRange(m_careerFirst, m_careerLast, Picker, m_maxItems); });
}

void CTextRangeLoader::LoadPersonal(ITextPicker& Picker)
{
    if (m_personalId == 0)
        return;
    guarded(m_module, "ITextPickerLoader_LoadPersonal", [&] {
        GTextPickerLoader::loadTextRange(m_personalId, m_personalId, Picker, m_maxItems);
        Picker.afterPersonalLoad();
    });
}
