#pragma once

#include "model/wordproc/WpDocument.h"

#include <QByteArray>

class QTextDocument;

// A document as PDF through Qt's PDF writer, page by page on its own paper and
// margins. The text stays text: it can be selected and is read in order.
namespace PdfWriter {

// `title` goes into the PDF's information ("Currículo de Lucía Ferrer Gil").
QByteArray write(const QTextDocument* doc, const WpDocument::PageSetup& page, const QString& title = QString());
// The same of a print copy already made (WpDocument::printCopy) on that page.
QByteArray writeCopy(const QTextDocument* copy, const WpDocument::PageSetup& page, const QString& title = QString());

} // namespace PdfWriter
