#pragma once

#include <QString>
#include <memory>

class CRtfDoc;
class CRtfTableCells;

// One table row. Its colour and borders are not written themselves: setting
// them copies them into the cells the row holds at that moment.
class CRtfTableRow {
public:
    CRtfTableRow();
    ~CRtfTableRow();

    CRtfDoc* Parent() const { return m_parent; }
    CRtfTableCells& TableCells() { return *m_cells; }
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 value);
    qint32 BottomBorder() const { return m_bottomBorder; }
    void setBottomBorder(qint32 value);
    qint32 TopBorder() const { return m_topBorder; }
    void setTopBorder(qint32 value);
    qint32 LeftBorder() const { return m_leftBorder; }
    void setLeftBorder(qint32 value);
    qint32 RightBorder() const { return m_rightBorder; }
    void setRightBorder(qint32 value);
    // A row kept whole on one page: a page break falls before it, never inside it.
    bool KeepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool value);

    // For the model.
    void Create(CRtfDoc* parent);
    void Destroy();
    void setParent(CRtfDoc* parent) { m_parent = parent; }
    // Takes over another row's cells; the other row is left with none.
    void takeTableCellsFrom(CRtfTableRow& other);
    void appendContents(QString& out);
    void NotifyChange() const;

private:
    void SetBackColor();
    void SetBorders();
    void setBorder(qint32& field, qint32 value);

    CRtfDoc* m_parent = nullptr;
    std::unique_ptr<CRtfTableCells> m_cells;
    qint32 m_backColor = 0;
    qint32 m_bottomBorder = -1;
    qint32 m_topBorder = -1;
    qint32 m_leftBorder = -1;
    qint32 m_rightBorder = -1;
    bool m_keepTogether = false;
};
