#include "wizard/CESSamplesLoader.h"

#include "core/ErrorGuard.h"
#include "widgets/common/ITextPicker.h"

CESSamplesLoader::CESSamplesLoader(const char* module, std::shared_ptr<ITextPickerLoader> inner)
    : m_module(module), m_inner(std::move(inner))
{
}

void CESSamplesLoader::LoadCareer(ITextPicker& Picker)
{
    guarded(m_module, "ITextPickerLoader_LoadCareer", [&] { m_inner->LoadCareer(Picker); });
}

void CESSamplesLoader::LoadPersonal(ITextPicker& Picker)
{
    guarded(m_module, "ITextPickerLoader_LoadPersonal", [&] {
        m_inner->LoadPersonal(Picker);
        Picker.afterPersonalLoad();
    });
}
