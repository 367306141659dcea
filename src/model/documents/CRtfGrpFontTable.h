#pragma once

#include <QString>
#include <QStringList>

class CRtfDoc;

// The fixed font table every generated document carries ("\f0" Arial ... "\f17").
class CRtfGrpFontTable {
public:
    void Create(CRtfDoc* parent);
    void Destroy() { m_parent = nullptr; }
    CRtfDoc* Parent() const { return m_parent; }

    // The number of the first definition ("\fonttbl" included) the wildcard
    // pattern matches as a whole; -1 when none does.
    qint32 GetFontIndex(const QString& sFontName) const;
    QString Contents() const;

private:
    CRtfDoc* m_parent = nullptr;
};
