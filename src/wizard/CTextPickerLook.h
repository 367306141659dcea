#pragma once

#include "wizard/ITextPickerConfigurator.h"

#include <QString>

// A configurator that gives a phrase list fixed fonts and colours, and the
// program's loading message and prompt.
class CTextPickerLook : public ITextPickerConfigurator {
public:
    struct Look {
        const char* firstFont;
        double firstSize;
        const char* secondFont;
        double secondSize;
        qint32 firstColor;
        qint32 secondColor;
    };
    CTextPickerLook(const char* module, const Look& look);

    void Config(ITextPicker& Picker) override;

private:
    const char* m_module;
    Look m_look;
};
