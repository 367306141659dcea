#include "model/wordproc/PdfWriter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace PdfWriter {

QByteArray write(const QTextDocument* doc, const WpDocument::PageSetup& page)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Brandelmosquin"));
        const QPageSize size(QSizeF(page.width / 20.0, page.height / 20.0), QPageSize::Point, QString(),
                             QPageSize::FuzzyMatch);
        pdf.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // The copy is laid out on its pages; the original keeps its screen layout.
        const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(doc, page);
        copy->print(&pdf);
    }
    buffer.close();
    return out;
}

} // namespace PdfWriter
