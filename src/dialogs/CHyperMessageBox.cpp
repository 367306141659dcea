/*
 * Adds a single OK button to the common box and shows a message modally, unless the modal hook
 * takes the call.
 */
#include "dialogs/CHyperMessageBox.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QPushButton>

CHyperMessageBox::CHyperMessageBox(QWidget* parent)
    : CHyperBox(QStringLiteral("CHyperMessageBox"), parent)
{
    // 6240 plus the button width of 2055 is 8295, which lines the button up with the label's right
    // edge.
    m_cmdOK = makeButton(QStringLiteral("cmdOK"), 6240, font());
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void CHyperMessageBox::ShowMessage(const QString& header, const QString& text, QWidget* owner)
{
    guarded("CHyperMessageBox", "ShowMessage", [&] {
        prepare(header, text);
        m_cmdOK->setText(GString::rcString(5005));
        int answer = 0;
        // The answer is dropped, since the box has only one outcome.
        if (GModalHook::intercept({QStringLiteral("CHyperMessageBox"), header, text}, answer))
            return;
        GOwnerWindow::exec(*this, owner);
    });
}
