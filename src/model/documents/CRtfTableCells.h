#pragma once

#include "model/documents/CRtfCollection.h"
#include "model/documents/CRtfTableCell.h"

#include <QHash>

class CRtfTableRow;

// A row's cells. Adding a cell spreads the printable width evenly over all of
// them; removing one hands its right edge to a neighbour.
class CRtfTableCells : public CRtfCollection<CRtfTableCell, CRtfTableRow> {
public:
    explicit CRtfTableCells(CRtfTableRow* parent) : CRtfCollection(parent, "CRtfTableCells") {}

    void SetUniformWidths();
    // The cell's position (from 1), remembered until cells are added or removed;
    // 0 when it is not here (reported).
    qint32 ThisCellIndex(const CRtfTableCell* cell) const;
    void appendContents(QString& out);

protected:
    void afterAdd() override;
    void afterRemove(RemoveKind kind, qint32 position, const CRtfTableCell& removed) override;

private:
    mutable QHash<const CRtfTableCell*, qint32> m_positions;
};
