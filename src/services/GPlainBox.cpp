#include "services/GPlainBox.h"

#include "core/GString.h"
#include "services/GModalHook.h"
#include "services/GOwnerWindow.h"

#include <QPushButton>

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(GPlainBox::Icon icon)
{
    using GPlainBox::Icon;
    return icon == Icon::Critical  ? QMessageBox::Critical
        : icon == Icon::Warning    ? QMessageBox::Warning
        : icon == Icon::Information ? QMessageBox::Information
        : icon == Icon::Question   ? QMessageBox::Question
                                   : QMessageBox::NoIcon;
}

} // namespace

namespace GPlainBox {

void show(const QString& kind, Icon icon, const QString& caption, const QString& text, QWidget* owner)
{
    int answer = 0;
    if (GModalHook::intercept({kind, caption, text}, answer))
        return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    GOwnerWindow::exec(box, owner);
}

int askYesNo(const QString& kind, Icon icon, const QString& caption, const QString& text, QWidget* owner)
{
    return askYesNo(kind, icon, caption, text, EDefaultAnswer::Yes, owner);
}

int askYesNo(const QString& kind, Icon icon, const QString& caption, const QString& text, EDefaultAnswer byDefault,
             QWidget* owner)
{
    int answer = 0;
    const bool yesByDefault = byDefault == EDefaultAnswer::Yes;
    if (GModalHook::intercept({kind, caption, text, yesByDefault ? 6 : 7}, answer))
        return answer == 6 ? 6 : 7;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 7;
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(GString::rcString(5007));
    box.button(QMessageBox::No)->setText(GString::rcString(5008));
    return GOwnerWindow::exec(box, owner) == QMessageBox::Yes ? 6 : 7;
}

int askOkCancel(const QString& kind, Icon icon, const QString& caption, const QString& text, QWidget* owner)
{
    int answer = 0;
    if (GModalHook::intercept({kind, caption, text, 1}, answer))
        return answer == 1 ? 1 : 2;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 2;
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Ok)->setText(GString::rcString(5005));
    box.button(QMessageBox::Cancel)->setText(GString::rcString(5002));
    return GOwnerWindow::exec(box, owner) == QMessageBox::Ok ? 1 : 2;
}

int askYesNoCancel(const QString& kind, Icon icon, const QString& caption, const QString& text,
                   QWidget* owner)
{
    int answer = 0;
    if (GModalHook::intercept({kind, caption, text, 6}, answer))
        return answer == 6 || answer == 2 ? answer : 7;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 2;
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(GString::rcString(5007));
    box.button(QMessageBox::No)->setText(GString::rcString(5008));
    box.button(QMessageBox::Cancel)->setText(GString::rcString(5002));
    const int pressed = GOwnerWindow::exec(box, owner);
    return pressed == QMessageBox::Yes ? 6 : pressed == QMessageBox::No ? 7 : 2;
}

} // namespace GPlainBox
