/*
 * Binds the CRtfCollection template to CRtfTableRow items with a CRtfDoc parent, and hands the
 * base a class name.
 */
#pragma once

#include "generation/CRtfCollection.h"
#include "generation/CRtfTableRow.h"

class CRtfDoc;

// The document's table rows.
class CRtfTableRows : public CRtfCollection<CRtfTableRow, CRtfDoc> {
public:
    explicit CRtfTableRows(CRtfDoc* parent) : CRtfCollection(parent, "CRtfTableRows") {}
    void appendContents(QString& out) const;
};
