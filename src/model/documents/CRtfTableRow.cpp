/*
 * Keeps a table row's formatting and its cells in step and writes the row as RTF. A colour or
 * border setter stores the value, copies it into the cells present at that moment and then
 * notifies the parent document; setting the value already stored does nothing, so it does not
 * reach cells added since. Change notices stop here while the row has no parent.
 */
#include "model/documents/CRtfTableRow.h"

#include "core/ErrorGuard.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"
#include "model/documents/RtfText.h"

CRtfTableRow::CRtfTableRow() : m_cells(std::make_unique<CRtfTableCells>(this)) {}
CRtfTableRow::~CRtfTableRow() = default;

void CRtfTableRow::Create(CRtfDoc* parent)
{
    m_parent = parent;
}

void CRtfTableRow::Destroy()
{
    m_parent = nullptr;
}

void CRtfTableRow::NotifyChange() const
{
    if (m_parent)
        m_parent->NotifyChange();
}

void CRtfTableRow::SetBackColor()
{
    guarded("CRtfTableRow", "SetBackColor", [&] {
        for (qint32 i = 0; i < m_cells->Count(); ++i)
            m_cells->at(i)->setBackColor(m_backColor);
    });
}

void CRtfTableRow::SetBorders()
{
    guarded("CRtfTableRow", "SetBorders", [&] {
        for (qint32 i = 0; i < m_cells->Count(); ++i) {
            // All four borders are copied even when one changed, so a border set on a single cell
            // before is overwritten.
            CRtfTableCell* cell = m_cells->at(i);
            cell->setBottomBorder(m_bottomBorder);
            cell->setTopBorder(m_topBorder);
            cell->setLeftBorder(m_leftBorder);
            cell->setRightBorder(m_rightBorder);
        }
    });
}

void CRtfTableRow::setBackColor(qint32 value)
{
    if (value == m_backColor)
        return;
    m_backColor = value;
    SetBackColor();
    NotifyChange();
}

void CRtfTableRow::setBorder(qint32& field, qint32 value)
{
    if (value == field)
        return;
    // The field is one of the four border members, which SetBorders reads back, so it must be
    // stored first.
    field = value;
    SetBorders();
    NotifyChange();
}

void CRtfTableRow::setBottomBorder(qint32 value) { setBorder(m_bottomBorder, value); }
void CRtfTableRow::setTopBorder(qint32 value) { setBorder(m_topBorder, value); }
void CRtfTableRow::setLeftBorder(qint32 value) { setBorder(m_leftBorder, value); }
void CRtfTableRow::setRightBorder(qint32 value) { setBorder(m_rightBorder, value); }

void CRtfTableRow::setKeepTogether(bool value)
{
    if (value == m_keepTogether)
        return;
    m_keepTogether = value;
    NotifyChange();
}

void CRtfTableRow::takeTableCellsFrom(CRtfTableRow& other)
{
    m_cells = std::move(other.m_cells);
    m_cells->setParent(this);
    // The other row gets a fresh, empty collection because TableCells() dereferences the pointer
    // without a check. This row's colour and borders are not applied to the cells it takes.
    other.m_cells = std::make_unique<CRtfTableCells>(&other);
    NotifyChange();
}

void CRtfTableRow::appendContents(QString& out)
{
    guarded("CRtfTableRow", "Contents", [&] {
        out += RtfText::crlf();
        out += QStringLiteral("{\\intbl\\trowd\\trql\\trgaph70\\trleft0");
        if (m_keepTogether)
            out += QStringLiteral("\\trkeep");
        m_cells->appendContents(out);
        out += QStringLiteral("\\row}");
    });
}

void CRtfTableRows::appendContents(QString& out) const
{
    for (qint32 i = 0; i < Count(); ++i)
        at(i)->appendContents(out);
}
