#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The control's own dialogs for a paragraph's format and for the attributes of
// table cells. Lengths in twips; line spacing in percent.
namespace WpDialogs {

struct Paragraph {
    int alignment = 0;   // 0 left, 1 centred, 2 right, 3 justified
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 100;
};

struct Cells {
    int borderWidth = 0;          // 0: no border
    QColor borderColor = Qt::black;
    QColor shading;               // invalid: no shading
};

// True when the user confirmed; the values then hold the choice.
bool editParagraph(QWidget* parent, Paragraph& values);
bool editCells(QWidget* parent, Cells& values);

// The font window, opened on `current` in an installed family. A family the
// text names (`named`) that the desktop lacks is listed where it sorts and
// opens chosen, with the styles, sizes and sample of the font drawn in its
// place. True when the user confirmed: `chosen` then holds the font and
// `family` the family the text is to name.
// A face's style ("Bold Oblique") as the Spanish font window lists it ("Negrita cursiva").
QString spanishStyleName(const QString& style);

bool chooseFont(QWidget* parent, const QFont& current, const QString& named, QFont& chosen, QString& family);

} // namespace WpDialogs
