#pragma once

#include <QString>

class CRtfDoc;

// The fixed colour table every generated document carries: position 0 is RTF's
// automatic colour, positions 1 to 57 the named colours.
class CRtfGrpColorTable {
public:
    static constexpr qint32 kColorCount = 57;

    void Create(CRtfDoc* parent);
    void Destroy() { m_parent = nullptr; }
    CRtfDoc* Parent() const { return m_parent; }
    QString Contents() const;

    // The name of a position (1 to 57) as the table keeps it ("sky blue"); "" otherwise.
    static QString colorName(qint32 position);
    // The position of a name written with "-" for each blank ("steel-blue"); "none" and
    // unknown names give 0. Only positions up to maxPosition count.
    static qint32 positionOfDashedName(const QString& name, qint32 maxPosition = kColorCount);

private:
    CRtfDoc* m_parent = nullptr;
};
