#pragma once

#include "wizard/ITextPickerLoader.h"

// A loader over "TEXT" sample resources: the career list from a range of ids,
// the personal list from one id (none when personalId is 0).
class CTextRangeLoader : public ITextPickerLoader {
public:
    CTextRangeLoader(const char* module, int careerFirst, int careerLast, int personalId, int maxItems);

    void LoadCareer(ITextPicker& Picker) override;
    void LoadPersonal(ITextPicker& Picker) override;

private:
    const char* m_module;
    int m_careerFirst;
    int m_careerLast;
    int m_personalId;
    int m_maxItems;
};
