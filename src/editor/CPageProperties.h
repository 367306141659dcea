#pragma once

#include "wordproc/GTxText.h"

// The page a text processor prepares its control with: A4 in twips, and the
// control's language code.
class CPageProperties {
public:
    qint32 Height() const { return GTxText::A4Height; }
    qint32 Width() const { return GTxText::A4Width; }
    qint32 Language() const { return 34; }
};
