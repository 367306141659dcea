#pragma once

#include "model/wordproc/WpDocument.h"

#include <QString>

class QTextCursor;

// Reads RTF into a QTextDocument at a cursor: fonts, colours, sizes, emphasis,
// paragraph alignment, indents and spacing, tables with widths, shading and
// borders, the word processor's text fields, page size and margins, "\uN" and
// code-page bytes, PNG and JPEG pictures (other pictures, and those too large or
// damaged to draw, are kept as they came and shown as frames). Groups it does not know are skipped
// with their contents; the text around them is kept.
namespace RtfReader {

struct Result {
    bool ok = false;            // false when the text is not RTF at all
    bool hasPage = false;       // the RTF gave a page size or margins
    WpDocument::PageSetup page; // the page, completed from the standard page
    bool tableGridLines = false; // the editor showed the tables' guide lines when it saved the text
    int unshownPictures = 0;     // pictures kept as they came but shown as frames: they cannot be drawn
};

// Inserts the RTF's body at the cursor, which ends after the inserted text.
Result insert(const QString& rtf, QTextCursor& cursor);

} // namespace RtfReader
