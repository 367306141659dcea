#pragma once

#include "core/GVariant.h"

class ITextPicker;

// Fills a phrase list of the sample dialog with the edition's ready-made phrases.
class ITextPickerLoader : public virtual IObject {
public:
    virtual void LoadCareer(ITextPicker& Picker) = 0;
    virtual void LoadPersonal(ITextPicker& Picker) = 0;
};
