/*
 * Registers callbacks that build a fresh message box or yes/no box for each request, so nothing
 * carries over from one to the next, and then starts GOwnerWindow's watch for dialogs without a
 * parent.
 */
#include "dialogs/GDialogs.h"

#include "dialogs/CHyperMessageBox.h"
#include "dialogs/CHyperYesNoBox.h"
#include "services/GHyperMessageBox.h"
#include "services/GOwnerWindow.h"

namespace GDialogs {

void install()
{
    GHyperMessageBox::Boxes boxes;
    boxes.showMsg = [](const QString& header, const QString& text, QWidget* owner) {
        CHyperMessageBox box;
        box.ShowMessage(header, text, owner);
    };
    boxes.getYesOrNo = [](const QString& header, const QString& text, EDefaultAnswer byDefault, QWidget* owner) {
        CHyperYesNoBox box;
        return box.getAnswer(header, text, byDefault, owner);
    };
    GHyperMessageBox::setBoxes(std::move(boxes));
    GOwnerWindow::watchParentlessDialogs();
}

} // namespace GDialogs
