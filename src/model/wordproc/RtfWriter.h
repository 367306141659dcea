#pragma once

#include "model/wordproc/WpDocument.h"

#include <QString>

class QTextDocument;

// Writes a QTextDocument as RTF: the font and colour tables it needs, the page,
// paragraphs with their formats, list items numbered in their lists (and their
// markers as text), tables with widths, shading and borders, text fields as the
// word processor's field groups (with their ids), pictures as PNG.
// Characters outside Windows-1252 are written as "\uN\'3f", so nothing is lost.
namespace RtfWriter {

// `tableGridLines`: the editor shows the tables' guide lines, as the text is
// shown again when read (a group other programs skip). `info`'s title and
// author go in the file's properties. Paragraphs keep their style's name.
QString write(const QTextDocument* doc, const WpDocument::PageSetup& page, bool tableGridLines = false,
              const WpDocument::DocumentInfo& info = {});

// Text escaped for an RTF body: "\", "{" and "}" escaped, tabs and line
// separators as control words, 1252 characters as "\'hh", the rest as "\uN\'3f".
QString escapeText(const QString& text);

} // namespace RtfWriter
