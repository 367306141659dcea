#pragma once

#include "model/wordproc/WpDocument.h"

#include <QByteArray>

class QTextDocument;

// A document as a Word file (Office Open XML, .docx): paragraphs and runs with
// fonts, sizes, emphasis and colours, list items numbered in their lists, tables
// with widths, shading and borders, pictures, and the page size and margins;
// zipped with libarchive.
namespace DocxWriter {

// `info`'s title and author go in the file's properties (docProps/core.xml).
QByteArray write(const QTextDocument* doc, const WpDocument::PageSetup& page, const WpDocument::DocumentInfo& info = {});

} // namespace DocxWriter
