#pragma once

#include "wizard/CTextPickerLook.h"

// The phrase lists' look in the sibling-product editions.
class CZQTTextPickerConfigurator : public CTextPickerLook {
public:
    CZQTTextPickerConfigurator()
        : CTextPickerLook("CZQTTextPickerConfigurator",
                          {"Tahoma", 14, "Arial", 12, 56 + 256 * 79 + 65536 * 116, 63 + 256 * 89 + 65536 * 128})
    {
    }
};
