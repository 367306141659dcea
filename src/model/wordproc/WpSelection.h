#pragma once

#include <memory>

class QTextDocument;

// What a selection holds, as a document of its own.
namespace WpSelection {

// The text from position `from` to `to` of the document, every piece of it in
// reading order: the paragraphs (partly, at the ends) and, where the range
// crosses the cells of a table, the rows it reaches as rows, their cells
// outside it empty. A range inside one cell is that cell's text alone. The
// pictures come with their pixels and the bytes they were read from.
std::unique_ptr<QTextDocument> copy(const QTextDocument* doc, int from, int to);

} // namespace WpSelection
