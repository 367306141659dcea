#pragma once

#include "model/documents/CRtfCollection.h"
#include "model/documents/CRtfParagraph.h"

class CRtfTableCell;

// A cell's paragraphs.
class CRtfParagraphs : public CRtfCollection<CRtfParagraph, CRtfTableCell> {
public:
    explicit CRtfParagraphs(CRtfTableCell* parent) : CRtfCollection(parent, "CRtfParagraphs") {}

    // The paragraph's position (from 1); 0 when it is not here (reported).
    qint32 ThisParagraphIndex(const CRtfParagraph* paragraph) const;
    void appendContents(QString& out) const;
};
