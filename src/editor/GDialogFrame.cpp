/*
 * Sets up the common window frame and answer row of the editor dialogs: install gives the
 * background to fill, and buttonRow's result still has to be added to a layout there.
 */
#include "editor/GDialogFrame.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "widgets/common/GradientFrameX.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace GDialogFrame {

QWidget* install(QDialog* dialog, bool closeBox)
{
    // CustomizeWindowHint drops the default title bar buttons, so only those named here appear;
    // with closeBox false not even the close button does.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
    dialog->setModal(true);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new GradientFrameX(dialog);
    outer->addWidget(frame);
    // The dialog follows its contents' size hint and cannot be resized by hand.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(frame, &GradientFrameX::OnError, dialog, [dialog](const QString& description) {
        guarded(qPrintable(dialog->objectName()), "FramePlus1_OnError",
                [&] { raiseError(vbObjectError + 1, QStringLiteral("FramePlus1"), description); });
    });
    return frame;
}

QLayout* buttonRow(QDialog* dialog, QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace GDialogFrame
