/*
 * Turns the parsed node tree into rows, cells and paragraphs of the document in two walks. Pass 0
 * adds the items, each keyed by its node id written as text; pass 1 finds them by those keys, sets
 * their properties and swaps an id for the key the markup names. The walkers go down from document
 * to row to cell to paragraph and hand the current keys along, so a changed key must reach the
 * levels below it. The setters look their item up in the shared document on each call and keep no
 * pointers between calls.
 */
#include "model/documents/CRtfDriver.h"

#include "core/CException.h"
#include "core/ErrorGuard.h"
#include "core/GMath.h"
#include "core/QXUTIL.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfGrpColorTable.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"
#include "model/documents/RtfText.h"
#include "model/documents/RtfMarkupValues.h"

#include <QHash>
#include <cmath>

using namespace RtfMarkupValues;

namespace {

// What a re-keyed row or cell takes over from the one it replaces.
template <class T>
void copyColourAndBorders(const T& from, T& to)
{
    // Row and cell types need just these five getter and setter pairs. What one type has beyond
    // them, such as KeepTogether or the width, the caller copies itself.
    to.setBackColor(from.BackColor());
    to.setBottomBorder(from.BottomBorder());
    to.setLeftBorder(from.LeftBorder());
    to.setRightBorder(from.RightBorder());
    to.setTopBorder(from.TopBorder());
}

} // namespace

void CRtfDriver::treeWalkerRtf(const Node& document)
{
    // Pass 0 has to finish first: in pass 1 the walkers look rows, cells and paragraphs up by key
    // and leave quietly when one is not there.
    docWalkerRtf(document, 0);
    docWalkerRtf(document, 1);
}

void CRtfDriver::docWalkerRtf(const Node& node, int pass)
{
    guarded("CRtfDriver", "docWalkerRtf", [&] {
        if (pass == 1) {
            // The map gives the leaves in key order, not in the order of the markup: bottom-margin
            // comes before paper-height, and right-margin after it.
            for (const auto& leaf : node.leaves) {
                const QString& key = leaf.first;
                bool ok = true;
                guarded("CRtfDriver", "SetDocProp", [&] {
                    // The guard hands nothing back here, so the flag goes down before the call and
                    // up after it; it stays down when SetDocProp raised an error.
                    ok = false;
                    SetDocProp(leaf.first, leaf.second);
                    ok = true;
                });
                // A value that is no number ends the property pass of the whole document.
                if (!ok) {
                    // Just the key goes into the text, not the value that was refused.
                    m_errors.emplace_back(13, QStringLiteral("CRtfDriver.SetDocProp"),
                                          QStringLiteral("Type mismatch: ") + key);
                    // This leaves the whole guarded block, so in this pass the rows below get no
                    // properties or texts either, though pass 0 has already added them.
                    return;
                }
            }
        }
        if (node.children.empty()) {
            // The entry is made before the raise because nothing after raiseError runs in this
            // block.
            m_errors.emplace_back(vbObjectError + 6, QStringLiteral("CRtfDriver.docWalkerRtf"),
                                  QStringLiteral("Must have at least one row."));
            raiseError(vbObjectError + 6, QStringLiteral("CRtfDriver.docWalkerRtf"),
                       QStringLiteral("Must have at least one row."));
        }
        CRtfTableRows& rows = m_doc->TableRows();
        // Children are sorted by id, so AddTail puts the rows in ascending order of their ids, and
        // pass 1 rebuilds the same key text from the same id.
        for (const auto& [id, child] : node.children) {
            const QString key = QString::number(id);
            if (pass == 0)
                rows.AddTail(key);
            rowWalkerRtf(*child, pass, key);
        }
    });
}

void CRtfDriver::SetDocProp(const QString& key, const QVariant& value)
{
    // The member pointer lets a branch name just its setter. The value is converted after a key
    // has matched, so an unknown key is passed over without an error even when its value is no
    // number.
    const auto set = [&](void (CRtfDoc::*setter)(qint32)) {
        (m_doc.get()->*setter)(wholeNumber(value, "CRtfDriver.SetDocProp"));
    };
    if (key == QLatin1String("paper-height"))
        set(&CRtfDoc::setPageHeight);
    else if (key == QLatin1String("paper-width"))
        set(&CRtfDoc::setPageWidth);
    else if (key == QLatin1String("page-number-start"))
        set(&CRtfDoc::setPageNumberStart);
    else if (key == QLatin1String("left-margin"))
        set(&CRtfDoc::setLeftMargin);
    else if (key == QLatin1String("right-margin"))
        set(&CRtfDoc::setRightMargin);
    else if (key == QLatin1String("top-margin"))
        set(&CRtfDoc::setTopMargin);
    else if (key == QLatin1String("bottom-margin"))
        set(&CRtfDoc::setBottomMargin);
}

void CRtfDriver::rowWalkerRtf(const Node& node, int pass, QString rowKey)
{
    guarded("CRtfDriver", "rowWalkerRtf", [&] {
        // A row that cannot be found is skipped together with its cells, without an error.
        CRtfTableRow* row = m_doc->TableRows().Item(rowKey);
        if (!row)
            return;
        if (pass == 0) {
            for (const auto& [id, child] : node.children) {
                const QString key = QString::number(id);
                // The cell must be in the row before cellWalkerRtf is called, as that looks it up
                // by this key to add its paragraphs.
                row->TableCells().AddTail(key);
                cellWalkerRtf(*child, pass, rowKey, key);
            }
            return;
        }
        // Leaves come sorted, so row-backcolor, row-bottom-border and row-keep-together act on the
        // old row and are copied at row-key. The left, right and top borders come later and must
        // go to the new row, which is why rowKey changes inside the loop.
        for (const auto& [key, value] : node.leaves) {
            const QString newKey = SetRowProp(key, value, rowKey);
            if (!newKey.isEmpty())
                rowKey = newKey;
        }
        if (node.children.empty())
            return;
        // All the cells get their final keys before any cell property is set. The list pairs each
        // node with the key its cell now has, since the id no longer finds a renamed cell; the
        // pointers are borrowed from the tree, which keeps the nodes.
        std::vector<std::pair<const Node*, QString>> cells;
        for (const auto& [id, child] : node.children) {
            QString cellKey = QString::number(id);
            // All leaves are offered, and setCellKey answers with a key for cell-key alone; the
            // rest wait for cellWalkerRtf.
            for (const auto& [key, value] : child->leaves) {
                const QString newKey = setCellKey(key, value, rowKey, cellKey);
                if (!newKey.isEmpty())
                    cellKey = newKey;
            }
            cells.emplace_back(child.get(), cellKey);
        }
        for (const auto& [child, cellKey] : cells)
            cellWalkerRtf(*child, pass, rowKey, cellKey);
    });
}

QString CRtfDriver::SetRowProp(const QString& key, const QVariant& value, const QString& rowKey)
{
    // An empty result means that the key stays as it was. An error raised here gives the same
    // result, so the row walk goes on with its next leaf, unlike a failure in SetDocProp.
    return guarded("CRtfDriver", "SetRowProp", QString(), [&] {
        CRtfTableRows& rows = m_doc->TableRows();
        CRtfTableRow* row = rows.Item(rowKey);
        if (!row)
            return QString();
        if (key == QLatin1String("row-backcolor"))
            row->setBackColor(colourOf(value));
        else if (key == QLatin1String("row-top-border"))
            row->setTopBorder(borderOf(value));
        else if (key == QLatin1String("row-bottom-border"))
            row->setBottomBorder(borderOf(value));
        else if (key == QLatin1String("row-left-border"))
            row->setLeftBorder(borderOf(value));
        else if (key == QLatin1String("row-right-border"))
            row->setRightBorder(borderOf(value));
        else if (key == QLatin1String("row-keep-together"))
            row->setKeepTogether(value.toDouble() != 0);
        else if (key == QLatin1String("row-key")) {
            const QString newKey = valueText(value);
            // The old row must stay in the list until its values are copied and its cells handed
            // over, so Remove comes last. If Add gives no row, the old one is kept under its old
            // key.
            CRtfTableRow* renamed = rows.Add(newKey, QVariant(), rowKey);
            if (!renamed)
                return QString();
            copyColourAndBorders(*row, *renamed);
            renamed->setKeepTogether(row->KeepTogether());
            renamed->takeTableCellsFrom(*row);
            rows.Remove(rowKey);
            return newKey;
        }
        return QString();
    });
}

QString CRtfDriver::setCellKey(const QString& key, const QVariant& value, const QString& rowKey,
                               const QString& cellKey)
{
    return guarded("CRtfDriver", "setCellKey", QString(), [&] {
        if (key != QLatin1String("cell-key"))
            return QString();
        CRtfTableRow* row = m_doc->TableRows().Item(rowKey);
        CRtfTableCell* cell = row ? row->TableCells().Item(cellKey) : nullptr;
        if (!cell)
            return QString();
        const QString newKey = valueText(value);
        CRtfTableCell* renamed = row->TableCells().Add(newKey, QVariant(), cellKey);
        if (!renamed)
            return QString();
        // Alignment, style and marked field need no copying: rowWalkerRtf calls this before
        // cellWalkerRtf sets them, so they are set on the renamed cell directly.
        copyColourAndBorders(*cell, *renamed);
        renamed->setWidth(1, cell->Width(1));
        renamed->takeParagraphsFrom(*cell);
        // Removal ends the use of the old cell, so its paragraphs have to be taken over before
        // this.
        row->TableCells().Remove(cellKey);
        return newKey;
    });
}

void CRtfDriver::cellWalkerRtf(const Node& node, int pass, const QString& rowKey, const QString& cellKey)
{
    guarded("CRtfDriver", "cellWalkerRtf", [&] {
        CRtfTableRow* row = m_doc->TableRows().Item(rowKey);
        CRtfTableCell* cell = row ? row->TableCells().Item(cellKey) : nullptr;
        if (!cell)
            return;
        if (pass == 0) {
            // Paragraphs are the lowest level, so pass 0 adds them here and does not go on to
            // paraWalkerRtf.
            for (const auto& [id, child] : node.children)
                cell->Paragraphs().AddTail(QString::number(id));
            return;
        }
        // cellKey is already the final key here. A cell-key leaf comes by again, but SetCellProp
        // has no branch for it and passes over it.
        for (const auto& [key, value] : node.leaves)
            SetCellProp(key, value, rowKey, cellKey);
        for (const auto& [id, child] : node.children)
            paraWalkerRtf(*child, pass, rowKey, cellKey, QString::number(id));
    });
}

void CRtfDriver::SetCellProp(const QString& key, const QVariant& value, const QString& rowKey,
                             const QString& cellKey)
{
    guarded("CRtfDriver", "SetCellProp", [&] {
        CRtfTableRow* row = m_doc->TableRows().Item(rowKey);
        CRtfTableCell* cell = row ? row->TableCells().Item(cellKey) : nullptr;
        if (!cell)
            return;
        if (key == QLatin1String("cell-backcolor"))
            cell->setBackColor(colourOf(value));
        else if (key == QLatin1String("cell-width"))
            cell->setWidth(0, wholeNumber(value, "CRtfDriver.SetCellProp"));
        else if (key == QLatin1String("cell-top-border"))
            cell->setTopBorder(borderOf(value));
        else if (key == QLatin1String("cell-bottom-border"))
            cell->setBottomBorder(borderOf(value));
        else if (key == QLatin1String("cell-left-border"))
            cell->setLeftBorder(borderOf(value));
        else if (key == QLatin1String("cell-right-border"))
            cell->setRightBorder(borderOf(value));
        else if (key == QLatin1String("cell-alignment"))
            cell->setAlign(alignmentOf(value));
        else if (key == QLatin1String("cell-style"))
            cell->setStyle(valueText(value));
        else if (key == QLatin1String("cell-marked-field"))
            cell->asMarkedField(value);
    });
}

void CRtfDriver::paraWalkerRtf(const Node& node, int /*pass*/, const QString& rowKey, const QString& cellKey,
                               QString paraKey)
{
    guarded("CRtfDriver", "paraWalkerRtf", [&] {
        // The sorted order is para-alignment, para-key, para-marked-field, para-style, para-text.
        // The last three therefore have to follow the new key; the caller need not learn it, as
        // nothing is walked below a paragraph.
        for (const auto& [key, value] : node.leaves) {
            const QString newKey = SetParaProp(key, value, rowKey, cellKey, paraKey);
            if (!newKey.isEmpty())
                paraKey = newKey;
        }
    });
}

QString CRtfDriver::SetParaProp(const QString& key, const QVariant& value, const QString& rowKey,
                                const QString& cellKey, const QString& paraKey)
{
    return guarded("CRtfDriver", "SetParaProp", QString(), [&] {
        CRtfTableRow* row = m_doc->TableRows().Item(rowKey);
        CRtfTableCell* cell = row ? row->TableCells().Item(cellKey) : nullptr;
        CRtfParagraph* para = cell ? cell->Paragraphs().Item(paraKey) : nullptr;
        if (!para)
            return QString();
        if (key == QLatin1String("para-text"))
            para->setText(valueText(value));
        else if (key == QLatin1String("para-style"))
            para->setStyle(valueText(value));
        else if (key == QLatin1String("para-alignment"))
            para->setAlign(alignmentOf(value));
        else if (key == QLatin1String("para-marked-field"))
            para->asMarkedField(value);
        else if (key == QLatin1String("para-key")) {
            const QString newKey = valueText(value);
            // Same order as for rows: add, copy, then remove. A marked field is not copied, since
            // para-marked-field sorts after para-key and is set on the new paragraph.
            CRtfParagraph* renamed = cell->Paragraphs().Add(newKey, QVariant(), paraKey);
            if (!renamed)
                return QString();
            renamed->setAlign(para->Align());
            renamed->setStyle(para->Style());
            renamed->setText(para->Text());
            cell->Paragraphs().Remove(paraKey);
            return newKey;
        }
        return QString();
    });
}
