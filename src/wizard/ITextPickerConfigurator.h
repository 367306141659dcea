#pragma once

#include "core/GVariant.h"

class ITextPicker;

// Gives a phrase list of the sample dialog the edition's fonts, colours and texts.
class ITextPickerConfigurator : public virtual IObject {
public:
    virtual void Config(ITextPicker& Picker) = 0;
};
