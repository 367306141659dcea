#pragma once

#include "editor/CItemRule.h"

#include <QPointer>

class TxTextControl;

// Enables the clipboard items by the selection, the clipboard or the document's text.
class CUpdateCopyPaste : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    QPointer<TxTextControl> m_txText;
    int m_mode = 0;
};
