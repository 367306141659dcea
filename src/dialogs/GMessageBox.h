#pragma once

#include <QString>

class CMessageBox;

// One-call access to the growing message box, one window for the whole run.
namespace GMessageBox {

// Shows the rich-label text captioned with the title, or with the product title when the
// title is empty; returns when the box is closed. Modal-hook kind "CMessageBox".
void ShowMessage(const QString& text, const QString& title = QString());

} // namespace GMessageBox

// Only for tests: the shared box, once made.
namespace GMessageBoxTesting {
CMessageBox* sharedBox();
}
