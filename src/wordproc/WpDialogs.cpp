#include "wordproc/WpDialogs.h"

#include "core/GString.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace WpDialogs {

namespace {

constexpr double TwipsPerCm = 1440.0 / 2.54;

QDoubleSpinBox* centimetres(double twips, double minimum)
{
    auto* box = new QDoubleSpinBox;
    box->setDecimals(2);
    box->setSingleStep(0.25);
    box->setRange(minimum, 30.0);
    box->setValue(twips / TwipsPerCm);
    return box;
}

QSpinBox* points(int twips)
{
    auto* box = new QSpinBox;
    box->setRange(0, 200);
    box->setValue(int(std::lround(twips / 20.0)));
    return box;
}

QDialogButtonBox* buttons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setText(GString::rcString(5005));
    box->button(QDialogButtonBox::Cancel)->setText(GString::rcString(5002));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

void paintSwatch(QPushButton* button, const QColor& color)
{
    QPixmap swatch(28, 14);
    swatch.fill(color.isValid() ? color : QColor(Qt::white));
    button->setIcon(QIcon(swatch));
}

// Shows the dialog unless a test answers for it.
bool run(QDialog& dialog, const QString& kind)
{
    int answer = 0;
    if (GModalHook::intercept(GModalHook::Request{kind, dialog.windowTitle(), QString()}, answer))
        return answer == QDialog::Accepted;
    return GOwnerWindow::exec(dialog) == QDialog::Accepted;
}

} // namespace

bool editParagraph(QWidget* parent, Paragraph& values)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(GString::rcString(46101));
    auto* form = new QFormLayout;
    auto* alignment = new QComboBox;
    for (int id = 46103; id <= 46106; ++id)
        alignment->addItem(GString::rcString(id));
    alignment->setCurrentIndex(std::clamp(values.alignment, 0, 3));
    auto* left = centimetres(values.leftIndent, 0);
    auto* right = centimetres(values.rightIndent, 0);
    auto* first = centimetres(values.firstIndent, -30);
    auto* before = points(values.spaceBefore);
    auto* after = points(values.spaceAfter);
    auto* spacing = new QSpinBox;
    spacing->setRange(50, 400);
    spacing->setSingleStep(10);
    spacing->setValue(values.lineSpacing);
    form->addRow(GString::rcString(46102), alignment);
    form->addRow(GString::rcString(46107), left);
    form->addRow(GString::rcString(46108), right);
    form->addRow(GString::rcString(46109), first);
    form->addRow(GString::rcString(46110), before);
    form->addRow(GString::rcString(46111), after);
    form->addRow(GString::rcString(46112), spacing);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons(&dialog));
    if (!run(dialog, QStringLiteral("TxTextControl.paragraphDialog")))
        return false;
    values.alignment = alignment->currentIndex();
    values.leftIndent = int(std::lround(left->value() * TwipsPerCm));
    values.rightIndent = int(std::lround(right->value() * TwipsPerCm));
    values.firstIndent = int(std::lround(first->value() * TwipsPerCm));
    values.spaceBefore = before->value() * 20;
    values.spaceAfter = after->value() * 20;
    values.lineSpacing = spacing->value();
    return true;
}

bool editCells(QWidget* parent, Cells& values)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(GString::rcString(46120));
    auto* form = new QFormLayout;
    auto* width = new QDoubleSpinBox;
    width->setRange(0, 6);
    width->setSingleStep(0.25);
    width->setValue(values.borderWidth / 20.0);
    QColor border = values.borderColor;
    QColor shading = values.shading;
    auto* borderButton = new QPushButton(GString::rcString(46125));
    paintSwatch(borderButton, border);
    QObject::connect(borderButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(border, &dialog);
        if (c.isValid()) {
            border = c;
            paintSwatch(borderButton, border);
        }
    });
    auto* shadingButton = new QPushButton(GString::rcString(46125));
    paintSwatch(shadingButton, shading);
    auto* noShading = new QCheckBox(GString::rcString(46124));
    noShading->setChecked(!shading.isValid());
    QObject::connect(shadingButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(shading.isValid() ? shading : QColor(Qt::white), &dialog);
        if (c.isValid()) {
            shading = c;
            noShading->setChecked(false);
            paintSwatch(shadingButton, shading);
        }
    });
    form->addRow(GString::rcString(46121), width);
    form->addRow(GString::rcString(46122), borderButton);
    form->addRow(GString::rcString(46123), shadingButton);
    form->addRow(QString(), noShading);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons(&dialog));
    if (!run(dialog, QStringLiteral("TxTextControl.tableAttributeDialog")))
        return false;
    values.borderWidth = int(std::lround(width->value() * 20));
    values.borderColor = border;
    values.shading = noShading->isChecked() ? QColor() : shading;
    return true;
}

} // namespace WpDialogs
