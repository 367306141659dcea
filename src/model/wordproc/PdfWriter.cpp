/*
 * Paints a document's print copy page by page into a PDF held in memory. One entry makes the copy
 * itself and hands it to the other, which takes a copy already laid out; the page setup must be
 * the one that copy was made with, as it sets the paper's size.
 */
#include "model/wordproc/PdfWriter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>
#include <QTextDocument>

namespace PdfWriter {

QByteArray write(const QTextDocument* doc, const WpDocument::PageSetup& page, const QString& title)
{
    // The copy is laid out on its pages; the original keeps its screen layout.
    const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(doc, page);
    return writeCopy(copy.get(), page, title);
}

QByteArray writeCopy(const QTextDocument* copy, const WpDocument::PageSetup& page, const QString& title)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter first and then the writer, so the PDF is complete
        // before the buffer closes.
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Brandelmosquin"));
        pdf.setTitle(title);
        // Twentieths of a point become points: a width of 11906 gives 595.3.
        const QPageSize size(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(),
                             QPageSize::FuzzyMatch);
        pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Each page of the copy scaled onto a page of the PDF.
        QPainter painter(&pdf);
        const QSizeF laidOut = copy->pageSize();
        painter.scale(pdf.width() / laidOut.width(), pdf.height() / laidOut.height());
        const int pages = WpDocument::printedPages(copy);
        const QRegion gaps = WpDocument::pushGaps(copy);
        const std::vector<int> split = WpDocument::splitParagraphs(copy);
        for (int i = 0; i < pages; ++i) {
            // The writer starts on its first page, so three pages need two calls.
            if (i > 0)
                pdf.newPage();
            WpDocument::paintPage(copy, &painter, i, gaps, split, {});
        }
    }
    buffer.close();
    return out;
}

} // namespace PdfWriter
