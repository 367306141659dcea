#pragma once

#include "controls/IAction.h"

// Sets the browse order of the companies database.
class CDBOrderSetter : public IAction {
public:
    // An array (panel registry, sort order).
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    qint32 m_order = 0;
};
