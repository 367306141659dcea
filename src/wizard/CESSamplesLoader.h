#pragma once

#include "wizard/ITextPickerLoader.h"

#include <memory>

// The Spanish family's sample loaders: the default edition's loader of the same
// kind, made with this one, whose personal list is told once more that it has
// been loaded.
class CESSamplesLoader : public ITextPickerLoader {
public:
    CESSamplesLoader(const char* module, std::shared_ptr<ITextPickerLoader> inner);

    void LoadCareer(ITextPicker& Picker) override;
    void LoadPersonal(ITextPicker& Picker) override;

private:
    const char* m_module;
    std::shared_ptr<ITextPickerLoader> m_inner;
};
