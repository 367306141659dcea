#include "wizard/GDetailsWindow.h"

#include "controls/UImageBox.h"
#include "core/GString.h"
#include "dialogs/GDialogLook.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace GDetailsWindow {

Qt::WindowFlags flags()
{
    return Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

UImageBox* build(QDialog* window, const QList<QWidget*>& entries, const QList<int>& captionIds)
{
    GDialogLook::paintWhite(window);
    auto* grid = new QGridLayout(window);
    auto* image = new UImageBox(window);
    image->setObjectName(QStringLiteral("imgDetails"));
    image->setFixedSize(48, 48);
    grid->addWidget(image, 0, 0, int(entries.size()), 1, Qt::AlignTop);
    for (int row = 0; row < entries.size(); ++row) {
        auto* label = new QLabel(GString::rcString(captionIds.value(row)), window);
        label->setObjectName(QStringLiteral("lblFields%1").arg(row));
        grid->addWidget(label, row, 1);
        grid->addWidget(entries[row], row, 2);
    }
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* accept = new QPushButton(window);
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto* cancel = new QPushButton(window);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, int(entries.size()), 0, 1, 3);
    QObject::connect(accept, &QPushButton::clicked, window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    return image;
}

void setButtons(QDialog* window)
{
    if (auto* accept = window->findChild<QPushButton*>(QStringLiteral("cmdAccept")))
        accept->setText(GString::rcString(5005));
    if (auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cmdCancel")))
        cancel->setText(GString::rcString(5002));
}

void appendItems(QComboBox* combo, const QVariant& items)
{
    // A combo box selects its first item as it gets it: the text shown stays.
    const QString shown = combo->currentText();
    if (items.typeId() == QMetaType::QStringList) {
        for (const QString& item : items.toStringList())
            combo->addItem(item);
    } else if (items.typeId() == QMetaType::QVariantList) {
        for (const QVariant& item : items.toList())
            combo->addItem(item.toString());
    }
    if (combo->isEditable())
        combo->setEditText(shown);
}

} // namespace GDetailsWindow
