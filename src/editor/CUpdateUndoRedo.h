#pragma once

#include "editor/CItemRule.h"

#include <QChar>
#include <QMap>
#include <QPointer>

class TxTextControl;

// Enables undo (mode 0) or redo (mode 1) by the kind of the next step and captions the item after it.
class CUpdateUndoRedo : public CItemRule {
public:
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    QPointer<TxTextControl> m_txText;
    int m_mode = 0;
    QMap<int, QString> m_undoCaptions;
    QMap<int, QString> m_redoCaptions;
    // The item's underlined letter, kept whatever its caption names.
    QChar m_letter;
};
