/*
 * Shows a modal message about an RTF error, with a check box that turns further notices off. The
 * constructor builds the widgets without texts; notify fills them in, runs the dialog and answers
 * 0 for OK and 2 otherwise. The choice is kept in GApp, not here, so it outlasts the dialog
 * object.
 */
#include "generation/CRtfErrorDialog.h"

#include "core/ErrorGuard.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"
#include "services/GApp.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog owns the widgets pointed to, as their Qt parent, so they must not be deleted
// separately.
struct CRtfErrorDialog::Impl {
    QDialog dialog;
    QLabel* message = nullptr;
    QCheckBox* dontNotifyAgain = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    bool closedByOk = false;
};

CRtfErrorDialog::CRtfErrorDialog() : d(std::make_unique<Impl>())
{
    QDialog& dialog = d->dialog;
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    // At 15 twips to the pixel, 4740 / 15 = 316 and 5235 / 15 = 349.
    dialog.setFixedSize(316, 349); // 4740 x 5235 twips
    GDialogLook::preparingStep([&] { dialog.setWindowIcon(GDialogLook::productIcon()); });
    d->message = new QLabel(&dialog);
    d->message->setWordWrap(true);
    d->message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->message->setFont(GDialogLook::font(QStringLiteral("Verdana"), 9.75, true));
    d->dontNotifyAgain = new QCheckBox(&dialog);
    d->cancel = new QPushButton(&dialog);
    d->ok = new QPushButton(&dialog);
    d->ok->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(d->cancel);
    buttons->addStretch(1);
    buttons->addWidget(d->ok);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(d->message, 1);
    layout->addWidget(d->dontNotifyAgain);
    layout->addLayout(buttons);

    const auto store = [this] {
        guarded("CRtfErrorDialog", "chkDontNotifyAgain_Click",
                [&] { GApp::setNotifyRtfError(!d->dontNotifyAgain->isChecked()); });
    };
    QObject::connect(d->dontNotifyAgain, &QCheckBox::toggled, &dialog, store);
    QObject::connect(d->ok, &QPushButton::clicked, &dialog, [this] {
        d->closedByOk = true;
        d->dialog.accept();
    });
    // Esc lands here too: QDialog rejects on Esc.
    QObject::connect(d->cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Stores once more on closing, since toggled fires only on a change: a box still ticked from
    // the previous notify would otherwise store nothing.
    QObject::connect(&dialog, &QDialog::finished, &dialog, store);
}

CRtfErrorDialog::~CRtfErrorDialog() = default;

int CRtfErrorDialog::notify(const CException&)
{
    return guarded("CRtfErrorDialog", "notify", 2, [&] {
        d->dialog.setWindowTitle(GString::rcString(8170));
        d->message->setText(GString::rcString(8171));
        d->dontNotifyAgain->setText(GString::rcString(8150));
        d->cancel->setText(GString::rcString(5002));
        d->ok->setText(GString::rcString(5005));
        // If the box was clear, this fires toggled, so notices are already off before the user
        // sees the dialog; unticking turns them on again.
        d->dontNotifyAgain->setChecked(true);
        d->closedByOk = false;

        int answer = 0;
        // An intercepting hook answers in place of the user: 1 is OK, 3 is OK with the box
        // unticked, anything else cancels.
        if (GModalHook::intercept({QStringLiteral("CRtfErrorDialog"), d->dialog.windowTitle(), d->message->text()},
                                  answer)) {
            if (answer == 3)
                d->dontNotifyAgain->setChecked(false);
            d->closedByOk = answer == 1 || answer == 3;
            // Emits finished as a real closing does, so the choice is stored on this path too.
            d->dialog.done(d->closedByOk ? QDialog::Accepted : QDialog::Rejected);
        } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            GOwnerWindow::exec(d->dialog);
        }
        // Esc, Cancel and a run with neither hook nor QApplication leave the flag false and answer
        // 2.
        return d->closedByOk ? 0 : 2;
    });
}

bool CRtfErrorDialog::NotifyAgain() const
{
    return GApp::notifyRtfError();
}

QDialog* CRtfErrorDialog::dialog() const
{
    return &d->dialog;
}
