#include "wizard/GFieldControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace GFieldControls {

namespace {
QString toCrLf(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString toLf(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
} // namespace

QString text(const QWidget* control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return toCrLf(plain->toPlainText());
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return toCrLf(rich->toPlainText());
    return {};
}

void setText(QWidget* control, const QString& value)
{
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setEditText(value);
        } else if (value.isEmpty()) {
            combo->setCurrentIndex(-1);
        } else {
            int at = combo->findText(value, Qt::MatchExactly);
            if (at < 0) {
                combo->addItem(value);
                at = combo->count() - 1;
            }
            combo->setCurrentIndex(at);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        const QString shown = toLf(value);
        if (plain->toPlainText() != shown)
            plain->setPlainText(shown);
    } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
        const QString shown = toLf(value);
        if (rich->toPlainText() != shown)
            rich->setPlainText(shown);
    }
}

QList<QWidget*> inTabOrder(const QList<QWidget*>& controls)
{
    QList<QWidget*> all;
    for (QWidget* control : controls)
        if (control && !all.contains(control))
            all << control;
    if (all.isEmpty())
        return all;
    QList<QWidget*> ordered;
    QWidget* window = all.first()->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (all.contains(w) && !ordered.contains(w))
            ordered << w;
    for (QWidget* control : all)
        if (!ordered.contains(control))
            ordered << control;
    return ordered;
}

bool focusFirst(const QList<QWidget*>& controls)
{
    for (QWidget* control : inTabOrder(controls)) {
        if (control->isEnabled() && control->isVisible()) {
            control->setFocus();
            return true;
        }
    }
    return false;
}

} // namespace GFieldControls
