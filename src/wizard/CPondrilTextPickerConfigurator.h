#pragma once

#include "wizard/CTextPickerLook.h"

// The phrase lists' look in the program and every edition that wraps the default one.
class CPondrilTextPickerConfigurator : public CTextPickerLook {
public:
    CPondrilTextPickerConfigurator()
        : CTextPickerLook("CPondrilTextPickerConfigurator",
                          {"SF Grandezza", 14, "Verdana", 12, 168 + 256 * 36 + 65536 * 141, 234 + 256 * 203 + 65536 * 228})
    {
    }
};
