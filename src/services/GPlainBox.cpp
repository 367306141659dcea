#include "services/GPlainBox.h"

#include "services/GModalHook.h"

#include <QApplication>
#include <QMessageBox>

namespace GPlainBox {

void show(const QString& kind, Icon icon, const QString& caption, const QString& text)
{
    int answer = 0;
    if (GModalHook::intercept({kind, caption, text}, answer))
        return;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QMessageBox::Icon boxIcon = icon == Icon::Critical ? QMessageBox::Critical
        : icon == Icon::Warning                             ? QMessageBox::Warning
        : icon == Icon::Information                         ? QMessageBox::Information
                                                            : QMessageBox::NoIcon;
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace GPlainBox
