#pragma once

#include "editor/CItemRule.h"

#include <QPointer>

class TxTextControl;

// Checks the view switches and enables the formatting items by the selection or the table at the caret.
class CTextFormatterUpdate : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    QPointer<TxTextControl> m_txText;
    int m_mode = 0;
};
