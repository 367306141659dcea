#include "wordproc/TxTextControl.h"

#include "core/GCodePage.h"
#include "core/GSafeFile.h"
#include "core/GString.h"
#include "model/wordproc/DocxWriter.h"
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/PdfWriter.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/TextWriter.h"
#include "model/wordproc/WpSymbolFont.h"
#include "wordproc/TxPageLayout.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

// ---------------------------------------------------------------- load and save

bool TxTextControl::load(const QString& text, ETextFormat format, bool insert)
{
    if (!GTextFormat::canLoad(format))
        return false;
    QTextDocument* doc = document();
    if (!insert) {
        doc->setUndoRedoEnabled(false);
        // Qt lays a document with a page size out again after every change:
        // without one, the text is laid out once, when the layout below
        // gives the page back.
        doc->setPageSize(QSizeF(0, 0));
        doc->clear();
        m_currentField = 0;
        clearUndoKinds();
    }
    QTextCursor c = insert ? textCursor() : QTextCursor(doc);
    bool ok = true;
    switch (format) {
    case ETextFormat::Rtf:
    case ETextFormat::TxText: {
        if (insert)
            c.removeSelectedText();
        const RtfReader::Result r = RtfReader::insert(text, c);
        ok = r.ok;
        if (ok && !insert)
            m_gridLines = r.tableGridLines;
        if (ok && !insert && r.hasPage) {
            const WpDocument::PageSetup paper = m_page;
            m_page = r.page;
            if (m_keepPaperOnLoad) {
                m_page.width = paper.width;
                m_page.height = paper.height;
            }
        }
        break;
    }
    case ETextFormat::Html:
        if (insert)
            c.insertHtml(text);
        else
            doc->setHtml(text);
        break;
    case ETextFormat::Ansi: {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        c.insertText(plain);
        break;
    }
    default:
        ok = false;
        break;
    }
    // The page first: the caret set below shows itself on the pages, which
    // the page view makes once, on the document's own page.
    applyLayout();
    if (!insert) {
        QTextCursor start(doc);
        setTextCursor(start);
        // Opened at the top of its first sheet, margin and all, as Ctrl+Home shows it.
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    } else {
        setTextCursor(c);
    }
    // A document just loaded has nothing to undo, its page layout included.
    if (!insert)
        doc->setUndoRedoEnabled(true);
    return ok;
}

bool TxTextControl::loadBytes(const QByteArray& bytes, ETextFormat format, bool insert)
{
    return load(GCodePage::decodeText(bytes), format, insert);
}

QString TxTextControl::saveText(ETextFormat format) const
{
    switch (format) {
    case ETextFormat::Rtf:
        return RtfWriter::write(document(), m_page, m_gridLines, {m_documentTitle, m_documentAuthor});
    case ETextFormat::TxText: return RtfWriter::write(document(), m_page, m_gridLines);
    case ETextFormat::Html: return WpSymbolFont::ExportedDocument(document()).get()->toHtml();
    case ETextFormat::Ansi: return TextWriter::write(document());
    default: return QString();
    }
}

QByteArray TxTextControl::save(ETextFormat format, bool selectionOnly) const
{
    if (selectionOnly && textCursor().hasSelection()) {
        TxTextControl part;
        part.m_page = m_page;
        QTextCursor c(part.document());
        c.insertFragment(textCursor().selection());
        return part.save(format, false);
    }
    switch (format) {
    case ETextFormat::Rtf:
    case ETextFormat::TxText: return saveText(format).toLatin1();
    case ETextFormat::Html:
    case ETextFormat::Ansi: return saveText(format).toUtf8();
    case ETextFormat::Word: return DocxWriter::write(document(), m_page, {m_documentTitle, m_documentAuthor});
    case ETextFormat::Pdf:
        // The pages the page view shows, made again at once after the last
        // change, as printed and previewed.
        if (const QTextDocument* copy = m_pageLayout ? m_pageLayout->pagesNow() : nullptr)
            return PdfWriter::writeCopy(copy, m_page, m_documentTitle);
        return PdfWriter::write(document(), m_page, m_documentTitle);
    }
    return QByteArray();
}

QByteArray TxTextControl::sentCopy(ETextFormat format) const
{
    qreal spacing = 1;
    WpDocument::printCopy(document(), m_page, &spacing);
    const std::unique_ptr<QTextDocument> copy = WpDocument::spacedCopy(document(), spacing);
    if (format == ETextFormat::Word)
        return DocxWriter::write(copy.get(), m_page, {m_documentTitle, m_documentAuthor});
    return RtfWriter::write(copy.get(), m_page, m_gridLines, {m_documentTitle, m_documentAuthor}).toLatin1();
}

bool TxTextControl::saveToFile(const QString& path, ETextFormat format, QString* error) const
{
    if (format == ETextFormat::Html) {
        // The pictures go beside the page, in a folder named after it.
        const QString folder = GString::rcString(48700).arg(QFileInfo(path).completeBaseName());
        return HtmlWriter::writeFiles(document(), path, folder, GString::rcString(48701), error);
    }
    // Saved where the person chose: recorded, so a stopped run's new file is dealt with at the next start.
    const bool sent = format == ETextFormat::Rtf || format == ETextFormat::Word;
    if (GSafeFile::writeRecorded(path, sent ? sentCopy(format) : save(format)))
        return true;
    if (error)
        *error = GSafeFile::lastReason();
    return false;
}
