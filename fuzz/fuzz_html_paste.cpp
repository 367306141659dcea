// Rich text pasted from another program (a web page, a mail, another word
// processor) arrives as HTML: Qt reads it into the document, with lists,
// tables merged across and down, nested tables and missing pictures. Every
// writer then takes the document (RTF, Word, plain text, the mail body), the
// printed pages are counted, and the RTF is read back to the same words, each
// list item with its marker in front.
#include "FuzzSupport.h"

#include "model/wordproc/DocxWriter.h"
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/TextWriter.h"
#include "model/wordproc/WpDocument.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

namespace {

// The words of a document, blanks and control characters left out (no file
// keeps those): what a reader of any of its files must find again. A list
// item's marker comes first, as text.
QString wordsOf(const QTextDocument* doc)
{
    QString words;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (const QTextList* list = b.textList())
            words += WpDocument::listMarker(list, b);
        words += b.text();
    }
    words.remove(QChar::ObjectReplacementCharacter);
    QString kept;
    for (const QChar c : std::as_const(words))
        if (!c.isSpace() && c != QChar(QChar::Nbsp) && c.category() != QChar::Other_Format && c.category() != QChar::Other_Control)
            kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::application<QGuiApplication>("fuzz_html_paste");
    if (size > 20000)
        return 0;
    const QString html = FuzzSupport::text(data, size);

    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Antes "));
    cursor.insertFragment(QTextDocumentFragment::fromHtml(html, &doc));
    cursor.insertText(QStringLiteral(" después"));

    const WpDocument::PageSetup page;
    const QString rtf = RtfWriter::write(&doc, page);
    (void)DocxWriter::write(&doc, page);
    (void)TextWriter::write(&doc);
    (void)HtmlWriter::mailBody(&doc);
    const std::unique_ptr<QTextDocument> copy = WpDocument::cloned(&doc);
    FUZZ_CHECK(copy->toPlainText() == doc.toPlainText());
    const std::unique_ptr<QTextDocument> printed = WpDocument::printCopy(&doc, page);
    FUZZ_CHECK(WpDocument::printedPages(printed.get()) >= 1);

    QTextDocument again;
    QTextCursor cursor2(&again);
    const RtfReader::Result back = RtfReader::insert(rtf, cursor2);
    FUZZ_CHECK(back.ok);
    FUZZ_CHECK(wordsOf(&again) == wordsOf(&doc));
    return 0;
}
