#include "wizard/CESSkillsLoader.h"

#include "core/ErrorGuard.h"
#include "wizard/CLegacySkillsLoader.h"

void CESSkillsLoader::LoadCareer(ITextPicker& Picker)
{
    guarded("CESSkillsLoader", "ITextPickerLoader_LoadCareer", [&] { CLegacySkillsLoader().LoadCareer(Picker); });
}
