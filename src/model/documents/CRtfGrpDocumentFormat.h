#pragma once

#include <QString>
#include <array>

class CRtfDoc;

// The page set-up of a document: paper size, margins and the first page number,
// kept as eight control words rewritten in place.
class CRtfGrpDocumentFormat {
public:
    void Create(CRtfDoc* parent);
    void Destroy() { m_parent = nullptr; }
    CRtfDoc* Parent() const { return m_parent; }

    // A margin of 0 or less, or one that leaves less than a tenth of the paper
    // between it and the opposite margin, is refused: the current value stays
    // and the refusal is reported.
    qint32 BottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(qint32 value);
    qint32 LeftMargin() const { return m_leftMargin; }
    void setLeftMargin(qint32 value);
    qint32 TopMargin() const { return m_topMargin; }
    void setTopMargin(qint32 value);
    qint32 RightMargin() const { return m_rightMargin; }
    void setRightMargin(qint32 value);
    // 0 or less reads as 2.
    qint32 PageNumberStart() const { return m_pageNumberStart; }
    void setPageNumberStart(qint32 value);
    // Taken as given, always rewritten.
    qint32 PaperWidth() const { return m_paperWidth; }
    void setPaperWidth(qint32 value);
    qint32 PaperHeight() const { return m_paperHeight; }
    void setPaperHeight(qint32 value);

    QString Contents() const;

private:
    enum Selector { Bottom, Left, Top, Right, PageStart, Width, Height };
    void UpdateGroup(Selector selector, qint32 value);
    void LoadAllControlWords();
    void setMargin(Selector selector, const char* property, qint32& field, qint32 value, double paper,
                   qint32 opposite);
    void storeIfChanged(Selector selector, qint32& field, qint32 value);

    CRtfDoc* m_parent = nullptr;
    qint32 m_bottomMargin = 1418;
    qint32 m_topMargin = 1418;
    qint32 m_leftMargin = 1701;
    qint32 m_rightMargin = 1701;
    qint32 m_paperWidth = 11906;
    qint32 m_paperHeight = 16837;
    qint32 m_pageNumberStart = 2;
    // "defformat" first, then the entries of the selectors in the order written.
    std::array<QString, 8> m_entries;
};
