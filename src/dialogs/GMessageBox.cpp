/*
 * Keeps one message box, made at the first message and shown again for later ones; the QPointer
 * turns null if the box is destroyed, and the next call makes another.
 */
#include "dialogs/GMessageBox.h"

#include "core/ErrorGuard.h"
#include "dialogs/CMessageBox.h"

#include <QPointer>

namespace {

QPointer<CMessageBox>& box()
{
    static QPointer<CMessageBox> shared;
    return shared;
}

} // namespace

namespace GMessageBox {

void ShowMessage(const QString& text, const QString& title)
{
    guarded("GMessageBox", "ShowMessage", [&] {
        if (!box())
            box() = new CMessageBox();
        box()->ShowMessage(text, title);
    });
}

} // namespace GMessageBox

namespace GMessageBoxTesting {
CMessageBox* sharedBox() { return box().data(); }
}
