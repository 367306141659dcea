#pragma once

#include "wizard/ITextPickerLoader.h"

// The Spanish skill headings through a new legacy loader; no personal list.
class CESSkillsLoader : public ITextPickerLoader {
public:
    void LoadCareer(ITextPicker& Picker) override;
    void LoadPersonal(ITextPicker&) override {}
};
