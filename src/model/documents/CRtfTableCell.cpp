/*
 * Holds a table cell's borders, shading, paragraphs and right edge, and writes them as RTF. A cell
 * stores only its right edge, measured from the row's start; its width is the distance to the edge
 * of the cell before it, so width calls need the cell to be in a row. CRtfTableCells keeps these
 * edges consistent as cells are added and removed, and caches cell positions. When a row is
 * written, the definitions of its cells come first and their contents after, with alignment and
 * dark-style text colour passed to the paragraphs just before their text is written.
 */
#include "model/documents/CRtfTableCell.h"

#include "core/ErrorGuard.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRow.h"
#include "model/documents/GTextMarkedFields.h"
#include "model/documents/RtfText.h"

#include <vector>

namespace {

constexpr qint32 kWhite = 36;
constexpr qint32 kMinimumWidth = 200;
// The values index both arrays in GetBorder, so their order must match there.
enum Border { Bottom, Left, Right, Top };

} // namespace

// The collection exists from the start because Paragraphs() dereferences it unchecked. The
// destructor is defined here since the header only forward-declares CRtfParagraphs, and the
// unique_ptr needs the full type to delete it.
CRtfTableCell::CRtfTableCell() : m_paragraphs(std::make_unique<CRtfParagraphs>(this)) {}
CRtfTableCell::~CRtfTableCell() = default;

void CRtfTableCell::Create(CRtfTableRow* parent)
{
    m_parent = parent;
}

CRtfDoc* CRtfTableCell::document() const
{
    return m_parent ? m_parent->Parent() : nullptr;
}

void CRtfTableCell::NotifyChange() const
{
    if (m_parent)
        m_parent->NotifyChange();
}

void CRtfTableCell::setBorder(qint32& field, qint32 value)
{
    // Setting the same width again sends no change notice.
    if (value == field)
        return;
    field = value;
    NotifyChange();
}

void CRtfTableCell::setBottomBorder(qint32 value) { setBorder(m_bottomBorder, value); }
void CRtfTableCell::setTopBorder(qint32 value) { setBorder(m_topBorder, value); }
void CRtfTableCell::setLeftBorder(qint32 value) { setBorder(m_leftBorder, value); }
void CRtfTableCell::setRightBorder(qint32 value) { setBorder(m_rightBorder, value); }

// The numbers are positions in the colour table, so this list depends on that table's order. 0,
// which stands for no colour, is not dark.
bool CRtfTableCell::isColorDark(qint32 color)
{
    switch (color) {
    case 3: case 4: case 5: case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15:
    case 17: case 24: case 25: case 29: case 31: case 38: case 39: case 41: case 43: case 44:
    case 46: case 48: case 49: case 51: case 52: case 53: case 55: case 57:
        return true;
    default:
        return false;
    }
}

void CRtfTableCell::setBackColor(qint32 lColor)
{
    if (lColor == m_backColor)
        return;
    m_backColor = lColor;
    // Only paragraphs present now turn white; later ones keep their own colour, and a later change
    // to a light colour doesn't turn the text back.
    if (isColorDark(lColor))
        for (qint32 i = 0; i < m_paragraphs->Count(); ++i)
            m_paragraphs->at(i)->setForeColor(kWhite);
    NotifyChange();
}

void CRtfTableCell::setAlign(qint32 tNewValue)
{
    m_align = tNewValue;
    m_alignSet = tNewValue != 0;
}

void CRtfTableCell::setStyle(const QString& value)
{
    m_style = value;
    NotifyChange();
}

void CRtfTableCell::asMarkedField(const QVariant& vFieldData)
{
    m_markedField = true;
    m_fieldData = GTextMarkedFields::encodeMarkedFieldData(GTextMarkedFields::toStringRepr(vFieldData));
    NotifyChange();
}

void CRtfTableCell::takeParagraphsFrom(CRtfTableCell& other)
{
    m_paragraphs = std::move(other.m_paragraphs);
    m_paragraphs->setParent(this);
    // The paragraphs must now report changes to this cell, and the other cell needs a fresh
    // collection because the move left its pointer null.
    other.m_paragraphs = std::make_unique<CRtfParagraphs>(&other);
    NotifyChange();
}

// Position in the row, from 1. Raises an error rather than returning 0, so callers may use
// m_parent and the result as they are.
qint32 CRtfTableCell::position() const
{
    if (!m_parent)
        raiseError(91, QStringLiteral("CRtfTableCell"), QStringLiteral("The Cell object is set to Nothing"));
    const qint32 p = m_parent->TableCells().ThisCellIndex(this);
    if (p < 1)
        raiseError(9, QStringLiteral("CRtfTableCell"), QStringLiteral("Subscript out of range"));
    return p;
}

// r(p), the right edge of the cell at position p; r(0) is 0.
qint32 CRtfTableCell::edgeBefore(qint32 p) const
{
    return p < 1 ? 0 : m_parent->TableCells().at(p - 1)->Offset();
}

// With a printable width of 9000 twips, 50 per cent is 4500.
qint32 CRtfTableCell::PercentToTwips(qint32 percent) const
{
    return RtfText::roundHalfEven(static_cast<double>(percent) * document()->PrintableWidth() / 100.0);
}

qint32 CRtfTableCell::TwipsToPercent(qint32 twips) const
{
    return RtfText::roundHalfEven(static_cast<double>(twips) * 100.0 / document()->PrintableWidth());
}

// With right edges at 3000 and 6000, a width of 2500 for cell 2 gives the offset 5500.
// OffsetToWidth goes the other way: 6000 - 3000 = 3000.
qint32 CRtfTableCell::WidthToOffset(qint32 width) const
{
    const qint32 p = position();
    return p == 1 ? width : width + edgeBefore(p - 1);
}

qint32 CRtfTableCell::OffsetToWidth() const
{
    const qint32 p = position();
    return p == 1 ? m_offset : m_offset - edgeBefore(p - 1);
}

qint32 CRtfTableCell::Width(qint32 Units) const
{
    return guarded("CRtfTableCell", "Width", qint32(0), [&] {
        const qint32 twips = OffsetToWidth();
        return Units == 1 ? twips : TwipsToPercent(twips);
    });
}

// Moves a single edge, so in a row of several cells the neighbour gives or takes the space and the
// row's total width stays. The edge is held where both cells beside it keep at least 200 twips.
// With edges 3000, 6000 and 9000, a width of 7000 for cell 2 asks for 10000 but gets 8800, a width
// of 5800.
void CRtfTableCell::setWidth(qint32 Units, qint32 value)
{
    guarded("CRtfTableCell", "Width", [&] {
        const qint32 i = position();
        const qint32 n = m_parent->TableCells().Count();
        if (Units == 0)
            value = PercentToTwips(value);
        const qint32 target = WidthToOffset(value);

        CRtfTableCell* edge = this;
        qint32 wanted = target;
        qint32 lower = 0;
        qint32 upper = 0;
        if (n == 1) {
            lower = kMinimumWidth;
            // A lone cell has no neighbour to take space from, so the printable width is its
            // limit.
            upper = document()->PrintableWidth();
        } else if (i == n) {
            // The last cell keeps its right edge and moves its left one.
            edge = m_parent->TableCells().at(n - 2);
            // With edges 3000, 6000 and 9000, a width of 4000 for cell 3 moves the edge of cell 2
            // to 5000.
            wanted = m_offset - value;
            lower = edgeBefore(n - 2) + kMinimumWidth;
            upper = m_offset - kMinimumWidth;
        } else {
            lower = edgeBefore(i - 1) + kMinimumWidth;
            upper = edgeBefore(i + 1) - kMinimumWidth;
        }
        const qint32 result = wanted > upper ? upper : (wanted < lower ? lower : wanted);
        edge->setOffset(result);
        // setOffset is silent, so the change is reported here.
        NotifyChange();
    });
}

QString CRtfTableCell::GetBorder(qint32 which) const
{
    static const char* const words[] = {"\\clbrdrb", "\\clbrdrl", "\\clbrdrr", "\\clbrdrt"};
    const qint32 widths[] = {m_bottomBorder, m_leftBorder, m_rightBorder, m_topBorder};
    // Only -1 means no border; a width of 0 is still written. A top border of 15 gives
    // "\clbrdrt\brdrs\brdrw15".
    if (which < 0 || which > 3 || widths[which] == -1)
        return QString();
    return QLatin1String(words[which]) + QStringLiteral("\\brdrs\\brdrw") + QString::number(widths[which]);
}

// The cell's style's colour is looked up at each writing and never kept: the
// same cells are written again under another style sheet.
qint32 CRtfTableCell::styleBackColor() const
{
    // The cell's own colour wins over the style's. Returning 0 then also keeps appendContents from
    // recolouring the text, which setBackColor has already dealt with.
    if (m_backColor != 0 || m_style.isEmpty())
        return 0;
    const CRtfDoc* doc = document();
    return doc ? doc->getCellStyleBackColor(m_style) : 0;
}

QString CRtfTableCell::getBackColor() const
{
    if (m_backColor != 0)
        return QStringLiteral("\\clcbpat") + QString::number(m_backColor);
    // A style without a known colour still writes "\clcbpat0"; only a cell with neither colour nor
    // style writes nothing.
    if (!m_style.isEmpty())
        return QStringLiteral("\\clcbpat") + QString::number(styleBackColor());
    return QString();
}

QString CRtfTableCell::CellDef()
{
    QString out;
    appendCellDef(out);
    return out;
}

void CRtfTableCell::appendCellDef(QString& out)
{
    guarded("CRtfTableCell", "CellDef", [&] {
        out += GetBorder(Bottom);
        out += GetBorder(Left);
        out += GetBorder(Right);
        out += GetBorder(Top);
        out += getBackColor();
        // \cellx closes a cell's definition, so the borders and shading must stand before it.
        out += QStringLiteral("\\cellx") + QString::number(m_offset);
    });
}

void CRtfTableCell::appendContents(QString& out)
{
    guarded("CRtfTableCell", "Contents", [&] {
        // A cell alignment overwrites the paragraphs' own and stays with them after writing. With
        // alignment 0 they keep theirs.
        if (m_alignSet)
            for (qint32 i = 0; i < m_paragraphs->Count(); ++i)
                m_paragraphs->at(i)->setAlign(m_align);
        // On a dark style colour the text is written white, its own colour kept for the next writing.
        std::vector<qint32> ownColours;
        if (isColorDark(styleBackColor()))
            for (qint32 i = 0; i < m_paragraphs->Count(); ++i) {
                ownColours.push_back(m_paragraphs->at(i)->ForeColor());
                m_paragraphs->at(i)->setForeColor(kWhite);
            }
        if (!m_markedField) {
            out += RtfText::crlf();
            m_paragraphs->appendContents(out);
        } else {
            // A marked field wraps the finished text, so the paragraphs are collected in a buffer
            // first.
            QString text = RtfText::crlf();
            m_paragraphs->appendContents(text);
            out += GTextMarkedFields::formatMarkedField(text, m_fieldData);
        }
        // The list is empty unless the text was turned white above, so otherwise nothing is put
        // back.
        for (qint32 i = 0; i < qint32(ownColours.size()); ++i)
            m_paragraphs->at(i)->setForeColor(ownColours[size_t(i)]);
    });
}

// Gives all cells the same width, replacing any set singly. 4 cells on 9000 twips get w = 2250 and
// edges at 2250, 4500, 6750 and 9000. The minimum goes before the printable width: 60 cells would
// get 150 each, so they take 200 and end at 12000.
void CRtfTableCells::SetUniformWidths()
{
    guarded("CRtfTableCells", "SetUniformWidths", [&] {
        const qint32 n = Count();
        if (n == 0)
            raiseError(11, QStringLiteral("CRtfTableCells.SetUniformWidths"), QStringLiteral("Division by zero"));
        const CRtfDoc* doc = Parent() ? Parent()->Parent() : nullptr;
        const qint32 printable = doc ? doc->PrintableWidth() : 0;
        qint32 w = RtfText::roundHalfEven(static_cast<double>(printable) / n);
        if (w < kMinimumWidth)
            w = kMinimumWidth;
        for (qint32 i = 0; i < n; ++i)
            at(i)->setOffset(w * (i + 1));
        notifyChange();
    });
}

qint32 CRtfTableCells::ThisCellIndex(const CRtfTableCell* cell) const
{
    return guarded("CRtfTableCells", "ThisCellIndex", qint32(0), [&] {
        // Positions are cached by address on first lookup. Whatever adds, removes or reorders
        // cells must clear the cache, or a stale position would be returned, even for a new cell
        // at a reused address.
        const auto known = m_positions.constFind(cell);
        if (known != m_positions.cend())
            return known.value();
        if (!cell)
            raiseError(91, QStringLiteral("CRtfTableCells.ThisCellIndex"),
                       QStringLiteral("The Cell object is set to Nothing"));
        for (qint32 i = 0; i < Count(); ++i) {
            if (at(i) == cell) {
                m_positions.insert(cell, i + 1);
                return i + 1;
            }
        }
        raiseError(9, QStringLiteral("CRtfTableCells.ThisCellIndex"), QStringLiteral("Subscript out of range"));
    });
}

void CRtfTableCells::afterAdd()
{
    // Adding a cell resets all widths in the row to equal ones.
    SetUniformWidths();
    m_positions.clear();
}

// Lets the cell before the gap take over the removed cell's right edge, so the row keeps its
// width. Removing cell 2 from edges 3000, 6000 and 9000 moves cell 1 to 6000. When the first cell
// goes, nothing needs moving: the next one now starts at 0 and widens by itself.
void CRtfTableCells::afterRemove(RemoveKind kind, qint32 position, const CRtfTableCell& removed)
{
    m_positions.clear();
    const qint32 edge = removed.Offset();
    if (kind == RemoveKind::Any) {
        if (Count() != 1 && position != 1)
            at(position - 2)->setOffset(edge);
    } else if (kind == RemoveKind::Tail) {
        if (Count() > 1)
            at(Count() - 1)->setOffset(edge);
    }
}

void CRtfTableCells::appendContents(QString& out)
{
    guarded("CRtfTableCells", "Contents", [&] {
        // RTF expects all \cellx definitions of a row before its first cell text, hence two passes
        // in the same order. Each \cell closes the content for the matching definition.
        for (qint32 i = 0; i < Count(); ++i) {
            out += QLatin1Char(' ');
            at(i)->appendCellDef(out);
        }
        for (qint32 i = 0; i < Count(); ++i) {
            out += QLatin1Char(' ');
            at(i)->appendContents(out);
            out += QStringLiteral("\\cell");
        }
    });
}
