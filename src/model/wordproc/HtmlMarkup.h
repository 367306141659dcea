#pragma once

#include <QString>

class QTextDocument;

// A document as an HTML page that a browser lays out as the document is
// printed: the page's width and margins, tables with their column widths,
// cells' gaps, shading, borders and vertical alignment (tables in cells too),
// paragraphs with their indents, alignment, line heights and the spaces
// before and after them (which add up, as in a word processor), fonts with
// the stand-ins the printed document uses, tab stops on a paragraph's first
// line. Lengths are in points. Pictures keep the names their formats give.
namespace HtmlMarkup {

QString write(const QTextDocument* doc);

// The same for the body of an e-mail: every style inline (mail programs drop a
// style sheet), the text's width at most without the page's margins (narrower on
// a narrow screen, tables as shares of it), a small margin of its own, no pictures.
QString writeForMail(const QTextDocument* doc);

} // namespace HtmlMarkup
