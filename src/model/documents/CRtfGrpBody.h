/*
 * Owns the table rows from Create to Destroy and passes output on to them; TableRows dereferences
 * m_rows, so call it only in between.
 */
#pragma once

#include <QString>
#include <memory>

class CRtfDoc;
class CRtfTableRows;

// The document's body: its table rows.
class CRtfGrpBody {
public:
    CRtfGrpBody();
    ~CRtfGrpBody();
    void Create(CRtfDoc* parent);
    void Destroy();
    CRtfDoc* Parent() const { return m_parent; }
    CRtfTableRows& TableRows() { return *m_rows; }
    void appendContents(QString& out) const;

private:
    CRtfDoc* m_parent = nullptr;
    std::unique_ptr<CRtfTableRows> m_rows;
};
