#pragma once

#include "editor/CItemRule.h"

// Enables the item when an outside word processor is available.
class CUpdateExternalEditor : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;
};
