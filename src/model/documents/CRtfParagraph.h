#pragma once

#include <QString>
#include <QVariant>

class CRtfDoc;
class CRtfTableCell;

// One paragraph of a table cell: RTF text with character-style runs
// ("<" style "=" text ">"), a paragraph style, a text colour and an alignment.
class CRtfParagraph {
public:
    CRtfTableCell* Parent() const { return m_parent; }

    QString Text() const { return m_text; }
    // An empty text is ignored.
    void setText(const QString& value);
    QString Style() const { return m_style; }
    void setStyle(const QString& value);
    qint32 ForeColor() const { return m_foreColor; }
    void setForeColor(qint32 eNewColor);
    qint32 Align() const { return m_align; }
    // Does not mark the document changed.
    void setAlign(qint32 tNewValue);
    void asMarkedField(const QVariant& vFieldData);

    // For the model.
    void Create(CRtfTableCell* parent);
    void Destroy() { m_parent = nullptr; }
    void setParent(CRtfTableCell* parent) { m_parent = parent; }
    QString Contents() const;
    // The text at a known position of its cell (from 1).
    void appendContents(QString& out, qint32 position) const;
    void NotifyChange() const;
    QString FormatCharStyles(const QString& text) const;
    QString ExpandCharStyle(const QString& part) const;
    bool isMarkedField() const { return m_markedField; }
    QString fieldData() const { return m_fieldData; }

private:
    CRtfDoc* document() const;

    CRtfTableCell* m_parent = nullptr;
    QString m_text;
    QString m_style;
    qint32 m_foreColor = 0;
    qint32 m_align = 0;
    bool m_alignSet = false;
    bool m_markedField = false;
    QString m_fieldData;
};
