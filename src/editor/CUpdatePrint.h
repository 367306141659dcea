#pragma once

#include "editor/CItemRule.h"

// Enables the item when a printer is installed.
class CUpdatePrint : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;
};
