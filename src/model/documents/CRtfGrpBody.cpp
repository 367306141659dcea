#include "model/documents/CRtfGrpBody.h"

#include "model/documents/CRtfTableRows.h"

CRtfGrpBody::CRtfGrpBody() = default;
CRtfGrpBody::~CRtfGrpBody() = default;

void CRtfGrpBody::Create(CRtfDoc* parent)
{
    m_parent = parent;
    // The rows reach the document directly, not through the body.
    m_rows = std::make_unique<CRtfTableRows>(parent);
}

void CRtfGrpBody::Destroy()
{
    m_rows.reset();
    m_parent = nullptr;
}

void CRtfGrpBody::appendContents(QString& out) const
{
    if (m_rows)
        m_rows->appendContents(out);
}
