#pragma once

#include "editor/CSpellCheckerAction.h"

#include <QPointer>

class TxTextControl;

// The spelling dialog on the control given to Create.
class CTextSpeller : public CSpellCheckerAction {
public:
    CTextSpeller();
    // The control.
    void Create(const QVariant& vArgs) override;

private:
    QPointer<TxTextControl> m_control;
};
