#pragma once

#include "controls/IAction.h"

#include <QPointer>

class TxTextControl;

// The formatting commands on one control: control characters, grid lines,
// upper and lower case, the font, paragraph and table dialogs, highlight and
// text colour.
class CTextFormatter : public IAction {
public:
    enum Mode { ControlChars, GridLines, UpperCase, LowerCase, Font, Paragraph, Highlight, TextColor, Table };

    // An array: the control and the mode (0 to 8).
    void Create(const QVariant& vArgs) override;
    void exe() override;

private:
    void changeColor(TxTextControl* control, bool background);
    void changeCase(TxTextControl* control, bool upper);

    QPointer<TxTextControl> m_control;
    int m_mode = -1;
};
