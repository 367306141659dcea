#pragma once

#include "editor/CItemRule.h"

#include "core/GVariant.h"

// Enables the item while the active panel is the editor.
class COnlyIfEditor : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    std::weak_ptr<IObject> m_panels;
};
