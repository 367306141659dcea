#pragma once

#include "controls/GUnits.h"

#include <QList>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class RepeatableNavX;

// The controls of the personal-information pages, made in place: rectangles in
// twips, captions from the string table, help topics in the tag (0 for none).
namespace GPageControls {

using GUnits::TwipsRect;

QLabel* label(QWidget* parent, const char* name, int captionId, const TwipsRect& rect);
// A section title (Verdana 12, bold).
QLabel* title(QWidget* parent, const char* name, int captionId, const TwipsRect& rect, int tag);
QLineEdit* lineEdit(QWidget* parent, const char* name, const TwipsRect& rect, int tag);
// A multi-line box with a vertical scroll bar.
QPlainTextEdit* memo(QWidget* parent, const char* name, const TwipsRect& rect, int tag);
// An editable combo box (a year picker goes over it).
QComboBox* combo(QWidget* parent, const char* name, const TwipsRect& rect, int tag);
QPushButton* button(QWidget* parent, const char* name, int captionId, int toolTipId, const TwipsRect& rect, int tag);
// A borderless frame on the page's background.
QFrame* frame(QWidget* parent, const char* name, const TwipsRect& rect);
// The two-line separator (shadow over highlight) across the width at top.
QList<QWidget*> separator(QWidget* parent, const char* name, int top, int width);
// The ten hidden boxes of the achievements subfields "q" to "z" (txtQ ... txtZ).
QList<QWidget*> hiddenBoxes(QWidget* parent);
// A navigator bar whose error events go to the central reporter under
// "<name>_OnError" of the page's module.
RepeatableNavX* navigatorBar(QWidget* parent, const char* name, const TwipsRect& rect, int tag, const char* module);

} // namespace GPageControls
