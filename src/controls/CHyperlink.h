#pragma once

#include <QString>

// The area of one hyperlink on one line, in twips: from (X1, Y1), where it starts (left
// edge, line top), to (X2, Y2), the position after its last character and the top of its
// last line. X2 and Y2 are -1 until the link is finished.
class CHyperlink {
public:
    qint32 X1() const { return m_x1; }
    qint32 Y1() const { return m_y1; }
    qint32 X2() const { return m_x2; }
    qint32 Y2() const { return m_y2; }
    qint32 TextHeight() const { return m_textHeight; }
    QString HRef() const { return m_href; }
    void setX1(qint32 value) { m_x1 = value; }
    void setY1(qint32 value) { m_y1 = value; }
    void setX2(qint32 value) { m_x2 = value; }
    void setY2(qint32 value) { m_y2 = value; }
    void setTextHeight(qint32 value) { m_textHeight = value; }
    void setHRef(const QString& value) { m_href = value; }

    // Whether the point (twips) lies on the link: on one line between its ends; over
    // several lines right of the start on the first line or left of the end on the last.
    bool PosInside(qint32 x, qint32 y) const;

private:
    qint32 m_x1 = 0;
    qint32 m_y1 = 0;
    qint32 m_x2 = -1;
    qint32 m_y2 = -1;
    qint32 m_textHeight = 0;
    QString m_href;
};
