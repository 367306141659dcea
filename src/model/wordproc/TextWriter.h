#pragma once

#include <QString>

class QTextDocument;

// A document as plain text that reads as the printed page: each paragraph on
// its own lines, one blank line where the page shows a paragraph's space (or an
// empty paragraph) between two paragraphs, never more; a table's cells in
// reading order; a bullet followed by its tab written as "• "; no line ending
// in a blank; ornaments (a monogram) and pictures left out. Lines end in CRLF.
namespace TextWriter {

QString write(const QTextDocument* doc);

} // namespace TextWriter
