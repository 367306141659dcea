#pragma once

#include "model/wordproc/ETextFormat.h"

#include <QString>
#include <functional>
#include <memory>

class CSet;
class QStatusBar;
class TxTextControl;

// Character format of a selection, as the format painter keeps it.
struct TxCharFormat {
    QString fontName;
    qint16 fontSize = 0;
    qint16 italic = 0;
    qint16 bold = 0;
    qint16 underline = 0;
    qint16 underlineStyle = 1;
    qint16 strikeThrough = 0;
    qint32 textColor = 0;
    qint32 textBackColor = 0;
};

// Routines over one word-processor control: the standard preparation, paper
// and margins, text fields used as merge fields, bullets, font growing and
// shrinking, pictures, saving through the save dialog and the zoom computations.
namespace GTxText {

// Page constants in twips (width x height).
constexpr qint32 A4Width = 11906;
constexpr qint32 A4Height = 16837;
constexpr qint32 LetterWidth = 12242;
constexpr qint32 LetterHeight = 15842;
constexpr qint32 MarginTopBottom = 1418;
constexpr qint32 MarginLeftRight = 1701;

void initText(TxTextControl* control);
// Empties the text and puts the whole-text formats back to plain black text of
// 12 points in the font given on white; the selection-format switch ends True.
void resetContents(TxTextControl* control, const QString& fontName);
void txSetMargins(TxTextControl* control, qint32 top, qint32 bottom, qint32 left, qint32 right);
void txSetPaperSize(TxTextControl* control, qint32 height, qint32 width);

// The stored "PaperSize" setting, else the edition's paper code (1 US Letter, 9 A4).
qint32 UserDefinedPaperSize();
bool HasUserDefinedPaperSize();
// The edition registers where its default paper code comes from; until then it is A4.
void setEditionPaperSize(std::function<qint32()> provider);

// Every occurrence of the text becomes a text field, marked when mark is set.
std::shared_ptr<CSet> insertField(const QString& text, TxTextControl* control, bool mark);
void setFieldText(TxTextControl* control, const CSet& ids, const QString& text);
// A set whose items are sets of field ids (shared_ptr<CSet> in the Variants).
void setFieldsText(TxTextControl* control, const CSet& sets, const QString& text);
bool hasMarkedFields(TxTextControl* control);

void getBeginningOfParagraph(TxTextControl* control);
// Kinds 1 to 6: point, diamond, four diamonds, arrow, pin, wedge.
void insertBullet(int kind, TxTextControl* control);
void changeFontSize(TxTextControl* control, bool larger);

void txInsertImage(TxTextControl* control);

// Asks for a file and writes the document in the format; the extension written is the caller's.
void saveToFile(TxTextControl* control, ETextFormat format, const QString& extension, const QString& filter,
                const QString& proposedName);

// Percentages between 10 and 400 for the control's size.
qint16 txZoomFullPage(TxTextControl* control);
qint16 txZoomFitWidth(TxTextControl* control);

bool copyContents(TxTextControl* source, TxTextControl* target);
TxCharFormat getTextFormat(TxTextControl* control);
void setTextFormat(TxTextControl* control, const TxCharFormat& format);
void statusBarShowText(QStatusBar* statusBar, const QString& text);

} // namespace GTxText
