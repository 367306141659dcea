/*
 * Collects the table rows that belong to a document and writes their RTF one after another in
 * collection order.
 */
#pragma once

#include "model/documents/CRtfCollection.h"
#include "model/documents/CRtfTableRow.h"

class CRtfDoc;

// The document's table rows.
class CRtfTableRows : public CRtfCollection<CRtfTableRow, CRtfDoc> {
public:
    explicit CRtfTableRows(CRtfDoc* parent) : CRtfCollection(parent, "CRtfTableRows") {}
    void appendContents(QString& out) const;
};
