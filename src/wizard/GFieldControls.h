#pragma once

#include <QList>
#include <QString>

class QWidget;

// Text in and out of the controls a page binds to career-log fields: line
// edits, combo boxes and multi-line boxes. Multi-line boxes show line feeds;
// the career log reads and writes CR LF, so both directions convert.
namespace GFieldControls {

QString text(const QWidget* control);
// A non-editable combo box selects the item of that text, adding it when missing.
void setText(QWidget* control, const QString& value);
// The controls in their window's Tab order, which follows the page as it reads
// (subfield letters say nothing of where a box stands).
QList<QWidget*> inTabOrder(const QList<QWidget*>& controls);
// Puts the focus in the first of the controls in Tab order that can take it; false when none can.
bool focusFirst(const QList<QWidget*>& controls);

} // namespace GFieldControls
