#pragma once

#include "core/EDefaultAnswer.h"

#include <QString>
#include <functional>

class QWidget;

// One-call access to the rich-text boxes with a header line, a new window per call,
// captioned with the product title. Their modal-hook requests carry the header as the
// caption ("CHyperMessageBox" and "CHyperYesNoBox"); the yes/no box takes an answer of 6
// as yes and anything else as no. The boxes themselves live with the dialogs, which
// register them here at start; until then a plain box stands in.
namespace GHyperMessageBox {

// The owner: the window whose work raised the box (GOwnerWindow finds one when none is named).
void ShowMsg(const QString& header, const QString& text, QWidget* owner = nullptr);
// 6 for yes, 7 for no (also Esc and the close box); 0 when the box fails. Enter
// gives the default answer: no for a question whose yes discards or replaces data.
qint32 getYesOrNo(const QString& header, const QString& text, EDefaultAnswer byDefault = EDefaultAnswer::Yes,
                  QWidget* owner = nullptr);

struct Boxes {
    std::function<void(const QString& header, const QString& text, QWidget* owner)> showMsg;
    std::function<qint32(const QString& header, const QString& text, EDefaultAnswer byDefault, QWidget* owner)> getYesOrNo;
};
// The boxes that answer the calls above; empty members restore the stand-in.
void setBoxes(Boxes boxes);

} // namespace GHyperMessageBox
