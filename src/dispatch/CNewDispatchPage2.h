#pragma once

#include "dispatch/CNewDispatchPage.h"

// The theme step of the new-dispatch wizard. The theme gallery is not part of
// this program yet: the step tells the user so, chooses nothing, and the
// dispatch starts with empty documents to be written in the editor.
class CNewDispatchPage2 : public CNewDispatchPage {
public:
    QString Title() const override;

protected:
    void initGUI(QWidget* form) override;
};
