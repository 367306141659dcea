/*
 * Each dialog method copies the current formatting into plain values, passes them to a WpDialogs
 * function, and writes them back only when that function returns true, so cancelling leaves the
 * document as it was. Font and paragraph changes go through mergeFormat and mergeBlock, which
 * choose the range and name the undo step. The table dialog edits the cells itself, in one edit
 * block under its own step kind. Lengths are twips in the dialogs and layout units in the
 * document, so they are converted on the way in and out.
 */
#include "wordproc/TxTextControl.h"

#include "wordproc/WpDialogs.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextTable>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using WpDocument::twipsToUnits;
using WpDocument::unitsToTwips;

// ---------------------------------------------------------------- dialogs

void TxTextControl::fontDialog()
{
    QFont current = document()->defaultFont();
    const QString named = fontName();
    current.setFamily(named);
    current.setPointSize(fontSize());
    current.setBold(fontBold());
    current.setItalic(fontItalic());
    current.setUnderline(fontUnderline() != 0);
    current.setStrikeOut(textCursor().charFormat().fontStrikeOut());
    // A family the system lacks is drawn in its stand-in: the window shows the
    // stand-in's styles and sample under the text's name.
    const QString shown = QFontDatabase::hasFamily(named) ? named : QFontInfo(current).family();
    current.setFamily(shown);
    // The window picks a style by its name: the family's own name for this
    // weight and slant, or it opens on the first style it lists.
    for (const QString& style : QFontDatabase::styles(shown)) {
        // The size 10 is only a probe: the slant and weight of the face are all that is read from
        // it.
        const QFont face = QFontDatabase::font(shown, style, 10);
        // The database gives no width: a narrower cut is known by its name.
        const bool narrow = style.contains(QLatin1String("Condensed")) || style.contains(QLatin1String("Narrow"));
        // Light faces are not bold either, so without these exclusions one listed early could be
        // taken for the plain style. The first match wins; with no match, no style name is set.
        if ((face.style() != QFont::StyleNormal) == current.italic() && face.bold() == current.bold()
            && face.weight() != QFont::ExtraLight && face.weight() != QFont::Light && !narrow) {
            current.setStyleName(style);
            break;
        }
    }
    QFont chosen;
    QString family;
    if (!WpDialogs::chooseFont(this, current, named, chosen, family))
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    // pointSizeF() is -1 for a font sized in pixels, so 12 points stand in for it.
    f.setFontPointSize(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 12);
    f.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chosen.italic());
    f.setFontUnderline(chosen.underline());
    f.setFontStrikeOut(chosen.strikeOut());
    // Merging leaves properties absent from f, such as the text colour, as they were.
    mergeFormat(f);
}

void TxTextControl::paragraphDialog()
{
    const QTextBlockFormat b = textCursor().blockFormat();
    WpDialogs::Paragraph values;
    // The mask drops vertical flags, leaving the horizontal ones to be turned into codes: 0 left,
    // 1 centre, 2 right, 3 justified. The alignments array below must keep the same order.
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    values.alignment = a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : a & Qt::AlignJustify ? 3 : 0;
    values.leftIndent = int(std::lround(unitsToTwips(b.leftMargin())));
    values.rightIndent = int(std::lround(unitsToTwips(b.rightMargin())));
    values.firstIndent = int(std::lround(unitsToTwips(b.textIndent())));
    values.spaceBefore = int(std::lround(unitsToTwips(b.topMargin())));
    values.spaceAfter = int(std::lround(unitsToTwips(b.bottomMargin())));
    // Only a proportional height is a percentage; a paragraph with another height type opens at
    // 100.
    values.lineSpacing = b.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(b.lineHeight()) : 100;
    if (!WpDialogs::editParagraph(this, values))
        return;
    // Every value is set, changed or not, so all the selected paragraphs end up with the same
    // alignment, indents and spacing.
    QTextBlockFormat f;
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    f.setAlignment(alignments[std::clamp(values.alignment, 0, 3)]);
    f.setLeftMargin(twipsToUnits(values.leftIndent));
    f.setRightMargin(twipsToUnits(values.rightIndent));
    f.setTextIndent(twipsToUnits(values.firstIndent));
    f.setTopMargin(twipsToUnits(values.spaceBefore));
    f.setBottomMargin(twipsToUnits(values.spaceAfter));
    f.setLineHeight(values.lineSpacing, QTextBlockFormat::ProportionalHeight);
    // mergeBlock formats the whole text when this flag is off. It is forced on so that the dialog
    // reaches only the cursor's paragraphs, then put back for the callers that set it.
    const bool selectionOnly = m_formatSelectionOnly;
    m_formatSelectionOnly = true;
    mergeBlock(f);
    m_formatSelectionOnly = selectionOnly;
}

void TxTextControl::tableAttributeDialog()
{
    QTextCursor c = textCursor();
    QTextTable* table = c.currentTable();
    if (!table)
        return;
    // The selected cells, or every cell of the table.
    int firstRow = 0, rows = table->rows(), firstColumn = 0, columns = table->columns();
    // Replaces the whole-table range with the first row and column and the counts of the selected
    // block: rows 1 and 2 give firstRow 1 and rows 2.
    if (c.hasComplexSelection())
        c.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    const QTextTableCellFormat current = table->cellAt(firstRow, firstColumn).format().toTableCellFormat();
    WpDialogs::Cells values;
    // The top edge of the first cell speaks for all four edges and all the cells; without that
    // property the dialog keeps its own starting values.
    if (current.hasProperty(QTextFormat::TableCellTopBorder)) {
        values.borderWidth = int(std::lround(unitsToTwips(current.topBorder())));
        values.borderColor = current.topBorderBrush().color();
    }
    if (current.hasProperty(QTextFormat::BackgroundBrush) && current.background().style() != Qt::NoBrush)
        values.shading = current.background().color();
    if (!WpDialogs::editCells(this, values))
        return;
    // Declared before the edit block so that it outlives it, and the single undo step gets kind
    // 22.
    const StepKind kind(this, 22);
    c.beginEditBlock();
    for (int r = firstRow; r < firstRow + rows; ++r)
        for (int k = firstColumn; k < firstColumn + columns; ++k) {
            QTextTableCell cell = table->cellAt(r, k);
            // cellAt returns a merged cell for each position it covers. A cell spanning columns 0
            // and 1 is formatted at 0 and skipped at 1.
            if (cell.row() != r || cell.column() != k)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            // A border that is asked for is at least one unit wide, however few twips were
            // entered; 0 removes it.
            const qreal width = values.borderWidth > 0 ? std::max<qreal>(1.0, twipsToUnits(values.borderWidth)) : 0;
            const QBrush brush(values.borderColor);
            const auto style = width > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
            cf.setTopBorder(width);
            cf.setLeftBorder(width);
            cf.setBottomBorder(width);
            cf.setRightBorder(width);
            cf.setTopBorderBrush(brush);
            cf.setLeftBorderBrush(brush);
            cf.setBottomBorderBrush(brush);
            cf.setRightBorderBrush(brush);
            cf.setTopBorderStyle(style);
            cf.setLeftBorderStyle(style);
            cf.setBottomBorderStyle(style);
            cf.setRightBorderStyle(style);
            // An invalid colour means no shading, so the cell's old background is removed.
            if (values.shading.isValid())
                cf.setBackground(values.shading);
            else
                cf.clearBackground();
            cell.setFormat(cf);
        }
    c.endEditBlock();
}
