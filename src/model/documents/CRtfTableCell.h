#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class CRtfDoc;
class CRtfParagraphs;
class CRtfTableRow;

// One cell of a table row: borders, shading (its own colour or its cell style's),
// its right edge, an alignment pushed to its paragraphs, and the paragraphs.
class CRtfTableCell {
public:
    CRtfTableCell();
    ~CRtfTableCell();

    CRtfTableRow* Parent() const { return m_parent; }

    // Widths in twips; -1 is no border.
    qint32 BottomBorder() const { return m_bottomBorder; }
    void setBottomBorder(qint32 value);
    qint32 TopBorder() const { return m_topBorder; }
    void setTopBorder(qint32 value);
    qint32 LeftBorder() const { return m_leftBorder; }
    void setLeftBorder(qint32 value);
    qint32 RightBorder() const { return m_rightBorder; }
    void setRightBorder(qint32 value);
    // A colour-table position; a dark colour turns the present paragraphs white.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 lColor);
    // Units: 0 per cent of the printable width, 1 twips.
    qint32 Width(qint32 Units) const;
    void setWidth(qint32 Units, qint32 value);
    CRtfParagraphs& Paragraphs() { return *m_paragraphs; }
    const CRtfParagraphs& Paragraphs() const { return *m_paragraphs; }
    qint32 Align() const { return m_align; }
    // Does not mark the document changed.
    void setAlign(qint32 tNewValue);
    QString Style() const { return m_style; }
    void setStyle(const QString& value);
    void asMarkedField(const QVariant& vFieldData);

    // For the model.
    void Create(CRtfTableRow* parent);
    void Destroy() { m_parent = nullptr; }
    void setParent(CRtfTableRow* parent) { m_parent = parent; }
    // Takes over another cell's paragraphs; the other cell is left with none.
    void takeParagraphsFrom(CRtfTableCell& other);
    QString CellDef();
    void appendCellDef(QString& out);
    void appendContents(QString& out);
    qint32 Offset() const { return m_offset; }
    void setOffset(qint32 value) { m_offset = value; }
    void NotifyChange() const;
    QString GetBorder(qint32 which) const;
    QString getBackColor() const;
    static bool isColorDark(qint32 color);
    qint32 PercentToTwips(qint32 percent) const;
    qint32 TwipsToPercent(qint32 twips) const;
    qint32 WidthToOffset(qint32 width) const;
    qint32 OffsetToWidth() const;

private:
    CRtfDoc* document() const;
    qint32 styleBackColor() const;
    void setBorder(qint32& field, qint32 value);
    qint32 position() const;
    qint32 edgeBefore(qint32 position) const;

    CRtfTableRow* m_parent = nullptr;
    std::unique_ptr<CRtfParagraphs> m_paragraphs;
    qint32 m_bottomBorder = -1;
    qint32 m_topBorder = -1;
    qint32 m_leftBorder = -1;
    qint32 m_rightBorder = -1;
    qint32 m_backColor = 0;
    qint32 m_offset = 0;
    qint32 m_align = 0;
    bool m_alignSet = false;
    QString m_style;
    bool m_markedField = false;
    QString m_fieldData;
};
