#include "wordproc/TxTextControl.h"
#include "wordproc/TxPageLayout.h"

#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpImages.h"
#include "model/wordproc/WpSelection.h"
#include "model/wordproc/WpSymbolFont.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMimeData>
#include <QKeyEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using WpDocument::twipsToUnits;

// ---------------------------------------------------------------- text and selection

QString TxTextControl::textOf(const QTextDocument* doc)
{
    return doc->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString TxTextControl::wholeText() const
{
    return textOf(document());
}

void TxTextControl::setWholeText(const QString& text)
{
    if (text.isEmpty()) {
        document()->clear();
        m_currentField = 0;
        clearUndoKinds();
        applyLayout();
        return;
    }
    load(text, ETextFormat::Ansi, false);
}

int TxTextControl::selStart() const { return textCursor().selectionStart(); }

void TxTextControl::setSelStart(int position)
{
    QTextCursor c = textCursor();
    const int end = std::max(0, document()->characterCount() - 1);
    c.setPosition(std::clamp(position, 0, end));
    setTextCursor(c);
}

int TxTextControl::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TxTextControl::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = std::max(0, document()->characterCount() - 1);
    c.setPosition(start);
    c.setPosition(length < 0 ? end : std::min(end, start + length), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString TxTextControl::selText() const
{
    QString s = textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return s;
}

void TxTextControl::setSelText(const QString& text)
{
    const StepKind kind(this, text.isEmpty() ? 2 : 1);
    fitTypingFont();
    QTextCursor c = textCursor();
    c.beginEditBlock();
    // Beside a picture the caret's format is the picture's: the text takes the rest of it.
    QTextCharFormat format = typingFormat(c);
    for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName),
                               int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight)})
        format.clearProperty(property);
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    qsizetype from = 0;
    for (qsizetype i = 0; i <= normal.size(); ++i) {
        if (i < normal.size() && normal.at(i) != QLatin1Char('\n') && normal.at(i) != QChar(12))
            continue;
        if (i > from)
            c.insertText(normal.mid(from, i - from), format);
        else if (from == 0)
            c.removeSelectedText();
        if (i < normal.size()) {
            QTextBlockFormat bf = c.blockFormat();
            bf.setPageBreakPolicy(normal.at(i) == QChar(12) ? QTextFormat::PageBreak_AlwaysBefore
                                                            : QTextFormat::PageBreak_Auto);
            c.insertBlock(bf, format);
        }
        from = i + 1;
    }
    c.endEditBlock();
    setTextCursor(c);
}

TxTextControl::InputPosition TxTextControl::inputPosition() const
{
    QTextDocument* doc = document();
    doc->documentLayout()->documentSize();   // lays out the whole text
    const int pos = textCursor().position();
    const QTextBlock target = doc->findBlock(pos);
    const qreal pageHeight = doc->pageSize().height();
    int line = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const int lines = layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
        if (b == target) {
            InputPosition result;
            const int rel = pos - b.position();
            int lineInBlock = 0;
            int lineStart = 0;
            qreal y = doc->documentLayout()->blockBoundingRect(b).top();
            if (layout && layout->lineCount() > 0) {
                const QTextLine l = layout->lineForTextPosition(rel);
                if (l.isValid()) {
                    lineInBlock = l.lineNumber();
                    lineStart = l.textStart();
                    y += l.y();
                }
            }
            result.line = line + lineInBlock + 1;
            result.column = rel - lineStart;
            result.page = m_pageLayout ? pageViewPageAt(y) + 1 : pageHeight > 0 ? int(y / pageHeight) + 1 : 1;
            return result;
        }
        line += lines;
    }
    return InputPosition{};
}

void TxTextControl::setInputPosition(const InputPosition& position)
{
    QTextDocument* doc = document();
    doc->documentLayout()->documentSize();
    int line = 0;
    const int wanted = std::max(1, position.line) - 1;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        const int lines = layout && layout->lineCount() > 0 ? layout->lineCount() : 1;
        if (wanted < line + lines) {
            int start = 0;
            int length = b.length() - 1;
            if (layout && layout->lineCount() > 0) {
                const QTextLine l = layout->lineAt(wanted - line);
                start = l.textStart();
                length = l.textLength();
                if (wanted - line + 1 < layout->lineCount())
                    length = std::max(0, length - 1);   // stay on this line
            }
            QTextCursor c(doc);
            c.setPosition(b.position() + start + std::clamp(position.column, 0, std::max(0, length)));
            setTextCursor(c);
            return;
        }
        line += lines;
    }
    moveCursor(QTextCursor::End);
}

int TxTextControl::find(const QString& text, int start, int flags)
{
    if (text.isEmpty())
        return -1;
    QTextDocument* doc = document();
    const int count = std::max(0, doc->characterCount() - 1);
    QString hay;
    hay.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QChar ch = doc->characterAt(i);
        hay += ch == QChar::ParagraphSeparator || ch.unicode() == 0xFDD0 || ch.unicode() == 0xFDD1
            ? QChar(QLatin1Char('\n')) : ch;
    }
    const Qt::CaseSensitivity cs = flags & FindMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QTextCursor current = textCursor();
    qsizetype found = -1;
    if (flags & FindUp) {
        const qsizetype from = start == -1 ? current.selectionStart() - 1 : count - 1;
        if (from >= 0)
            found = hay.lastIndexOf(text, from, cs);
    } else {
        const qsizetype from = start == -1 ? current.selectionEnd() : std::max(0, start);
        found = hay.indexOf(text, from, cs);
    }
    if (found < 0)
        return -1;
    QTextCursor c(doc);
    if (flags & FindUp) {
        c.setPosition(int(found + text.size()));
        c.setPosition(int(found), QTextCursor::KeepAnchor);
    } else {
        c.setPosition(int(found));
        c.setPosition(int(found + text.size()), QTextCursor::KeepAnchor);
    }
    setTextCursor(c);
    return int(found);
}

void TxTextControl::clip(int action)
{
    const StepKind kind(this, action == ClipPaste ? 1 : action == ClipCut ? CutStep : 2);
    switch (action) {
    case ClipCut: cut(); break;
    case ClipCopy: copy(); break;
    case ClipPaste: paste(); break;
    case ClipDelete: {
        QTextCursor c = textCursor();
        c.removeSelectedText();
        setTextCursor(c);
        break;
    }
    default: break;
    }
}

void TxTextControl::resetContents()
{
    setWholeText(QString());
}

// ---------------------------------------------------------------- tables

bool TxTextControl::tableInsert(int rows, int columns, int position)
{
    if (rows < 1 || columns < 1 || rows > 1000 || columns > 63)
        return false;
    QTextCursor c = textCursor();
    if (position == 0)
        c.movePosition(QTextCursor::Start);
    else if (position > 0)
        c.setPosition(std::min(position, std::max(0, document()->characterCount() - 1)));
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    // Outside tables the columns share the text width. In a cell they share
    // whatever width the cell has: fixed widths there would make the cell (and
    // with it the page's text) grow past the right edge.
    const QTextLength share = c.currentTable()
        ? QTextLength(QTextLength::PercentageLength, 100.0 / columns)
        : QTextLength(QTextLength::FixedLength,
                      twipsToUnits(std::max(1440, m_page.width - m_page.left - m_page.right)) / columns);
    const QList<QTextLength> widths(columns, share);
    tf.setColumnWidthConstraints(widths);
    const StepKind kind(this, 23);
    tf.setCellPadding(0);
    // The cells are written in the font and size of the paragraph the table goes into.
    const QTextCharFormat here = typingFormat(c);
    QTextCharFormat font;
    for (const int property : {int(QTextFormat::FontFamilies), int(QTextFormat::FontPointSize)})
        if (here.hasProperty(property))
            font.setProperty(property, here.property(property));
    if (!font.hasProperty(QTextFormat::FontFamilies))
        font.setFontFamilies(QStringList{document()->defaultFont().family()});
    if (!font.hasProperty(QTextFormat::FontPointSize))
        font.setFontPointSize(document()->defaultFont().pointSizeF());
    c.beginEditBlock();
    QTextTable* table = c.insertTable(rows, columns, tf);
    if (!table) {
        c.endEditBlock();
        return false;
    }
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k) {
            QTextTableCell cell = table->cellAt(r, k);
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setLeftPadding(twipsToUnits(70));
            cf.setRightPadding(twipsToUnits(70));
            cf.setTopPadding(0);
            cf.setBottomPadding(0);
            // Text typed in an empty cell takes the cell's character format.
            cf.merge(font);
            cell.setFormat(cf);
            QTextCursor first = cell.firstCursorPosition();
            WpDocument::setParagraphMark(first, font);
        }
    // Qt starts the paragraph after the table in no font at all: its mark takes
    // the font of its text, an empty one (the table went in at the end) the
    // paragraph's the table went into.
    QTextCursor after = table->lastCursorPosition();
    if (after.movePosition(QTextCursor::NextBlock)) {
        QTextCharFormat text = formatAroundSymbols(after.position(), after.position());
        if (after.block().length() == 1) {
            text = here;
            for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ObjectIndex),
                                       int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                                       int(QTextFormat::ImageHeight), int(WpDocument::SymbolProperty)})
                text.clearProperty(property);
            text.merge(font);
        }
        WpDocument::setParagraphMark(after, text);
    }
    c.endEditBlock();
    setTextCursor(c);
    return true;
}

bool TxTextControl::moveToCell(bool back)
{
    QTextCursor c = textCursor();
    QTextTable* table = c.currentTable();
    if (!table)
        return false;
    const QTextTableCell here = table->cellAt(c);
    int row = here.row();
    int column = here.column();
    QTextTableCell target;
    while (!target.isValid()) {
        if (back) {
            if (--column < 0) {
                column = table->columns() - 1;
                if (--row < 0)
                    return true;   // the first cell: Shift+Tab stays
            }
        } else {
            column += column == here.column() && row == here.row() ? std::max(1, here.columnSpan()) : 1;
            if (column >= table->columns()) {
                column = 0;
                if (++row >= table->rows()) {
                    const StepKind kind(this, 27);
                    c.beginEditBlock();
                    table->appendRows(1);
                    // The new row's cells keep the gaps of the cells above them.
                    for (int k = 0; k < table->columns(); ++k) {
                        QTextTableCell added = table->cellAt(row, k);
                        if (added.row() == row && added.column() == k)
                            added.setFormat(table->cellAt(row - 1, k).format());
                    }
                    c.endEditBlock();
                }
            }
        }
        // A place covered by a merged cell belongs to the cell it starts in.
        const QTextTableCell cell = table->cellAt(row, column);
        if (cell.isValid() && cell.row() == row && cell.column() == column && cell != here)
            target = cell;
    }
    setTextCursor(target.firstCursorPosition());
    return true;
}

void TxTextControl::keyPressEvent(QKeyEvent* event)
{
    // The emphasis keys of a word processor; Ctrl+U underlines here, not deletes the line.
    if (!isReadOnly()) {
        if (event->matches(QKeySequence::Bold)) {
            setFontBold(!fontBold());
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Italic)) {
            setFontItalic(!fontItalic());
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Underline)) {
            setFontUnderline(fontUnderline() ? 0 : 1);
            event->accept();
            return;
        }
    }
    if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)
        && WpDocument::isOrnament(textCursor().blockFormat())) {
        splitOrnament();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !isReadOnly() && textCursor().currentTable()) {
        if (mods == Qt::ControlModifier && event->key() == Qt::Key_Tab) {
            // Ctrl+Tab still types a tab character in a cell.
            insertPlainText(QStringLiteral("\t"));
            event->accept();
            return;
        }
        if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier)
            && moveToCell(event->key() == Qt::Key_Backtab || mods == Qt::ShiftModifier)) {
            event->accept();
            return;
        }
    }
    // What a key changes: deleting keys delete, the others type.
    static const QKeySequence::StandardKey deleting[] = {
        QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
        QKeySequence::Cut,
    };
    const bool deletes = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
        || std::any_of(std::begin(deleting), std::end(deleting), [event](auto key) { return event->matches(key); });
    const StepKind kind(this, event->matches(QKeySequence::Cut) ? CutStep : deletes ? 2 : 1);
    if (!deletes && !isReadOnly())
        fitTypingFont();
    if (!deletes && !isReadOnly() && typesOverSymbols(event->text())) {
        event->accept();
        return;
    }
    // Qt takes Return on an empty paragraph for the end of a list or a quote:
    // it gives the paragraph the default formats and makes none. A line left
    // empty between two is a word processor's: Return makes a paragraph like
    // it, as on any other line (an empty bullet still ends its list).
    if (!isReadOnly() && event->matches(QKeySequence::InsertParagraphSeparator)) {
        QTextCursor c = textCursor();
        if (!c.hasSelection() && c.block().length() == 1 && !c.currentList()) {
            c.insertBlock(c.blockFormat(), c.charFormat());
            setTextCursor(c);
            ensureCursorVisible();
            event->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
    // Qt scrolls only as far as the first line; the sheet's top is shown too.
    if (event->matches(QKeySequence::MoveToStartOfDocument) || event->matches(QKeySequence::SelectStartOfDocument))
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void TxTextControl::splitOrnament()
{
    const StepKind kind(this, 1);
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertBlock(c.blockFormat(), c.charFormat());
    // Return at the monogram's end (or start) opens a line for the person's
    // words: the empty half is no monogram, or its text would be left out as one.
    for (const QTextBlock& half : {c.block().previous(), c.block()}) {
        if (half.length() > 1)
            continue;
        QTextBlockFormat plain = half.blockFormat();
        plain.clearProperty(WpDocument::ParagraphStyleProperty);
        QTextCursor(half).setBlockFormat(plain);
    }
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

bool TxTextControl::typesOverSymbols(const QString& text)
{
    QTextCursor c = textCursor();
    if (text.isEmpty() || !text.at(0).isPrint() || !c.hasSelection())
        return false;
    const QTextCharFormat format = typingFormat(c);
    if (format == c.charFormat())
        return false;
    c.insertText(text, format);
    setTextCursor(c);
    ensureCursorVisible();
    return true;
}

void TxTextControl::inputMethodEvent(QInputMethodEvent* event)
{
    const StepKind kind(this, 1);
    if (!isReadOnly())
        fitTypingFont();
    if (!isReadOnly() && event->preeditString().isEmpty() && event->replacementLength() == 0
        && typesOverSymbols(event->commitString())) {
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

namespace {

bool namesAFont(const QTextCharFormat& f)
{
    return !f.fontFamilies().toStringList().isEmpty() || f.hasProperty(QTextFormat::FontFamily);
}

} // namespace

void TxTextControl::insertFromMimeData(const QMimeData* source)
{
    // A picture copied alone: its own pixels, which another text's resources
    // do not hold.
    if (source->hasImage() && !source->hasFormat(QStringLiteral("application/x-qrichtext"))) {
        const QImage image = qvariant_cast<QImage>(source->imageData());
        if (!image.isNull()) {
            QTextCursor c = textCursor();
            insertImageAt(c, image);
            setTextCursor(c);
            fitTypingFont();
            return;
        }
    }
    const StepKind kind(this, 1);
    fitTypingFont();
    // A copy of ours is read from its RTF, which keeps what Qt's rich text
    // leaves out (a paragraph's tab stops, its style, a row kept whole); and
    // rich text from another text names pictures that only that text holds:
    // its RTF carries their bytes.
    // Our RTF reader takes list items as text with their markers; Qt's rich
    // text keeps them a list: a copy of list items is read from that.
    const QString rtf = QStringLiteral("text/rtf");
    static const QRegularExpression list(QStringLiteral("<[ou]l[\\s>]"));
    const bool ours = source->hasFormat(copiedFrom()) && !(source->hasHtml() && source->html().contains(list));
    if (source->hasFormat(rtf) && (ours || namesPicturesNotHeld(source))) {
        QTextCursor c = textCursor();
        c.beginEditBlock();
        c.removeSelectedText();
        RtfReader::insert(QString::fromLatin1(source->data(rtf)), c);
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    const QTextCharFormat caret = textCursor().charFormat();
    const int from = textCursor().selectionStart();
    QTextEdit::insertFromMimeData(source);
    if (!source->hasHtml())
        return;
    // Rich text of another program that names no font, or no size, takes the
    // caret's, as typed text does: not Qt's own, which the document never uses.
    const QStringList families = caret.fontFamilies().toStringList();
    const qreal size = caret.fontPointSize();
    const int to = textCursor().position();
    if (families.isEmpty() || size <= 0 || to <= from)
        return;
    const auto fitted = [&](const QTextCharFormat& f) {
        QTextCharFormat fit;
        if (f.isImageFormat())
            return fit;
        if (!namesAFont(f))
            fit.setFontFamilies(families);
        if (!f.hasProperty(QTextFormat::FontPointSize) && !f.hasProperty(QTextFormat::FontPixelSize)
            && !f.hasProperty(QTextFormat::FontSizeAdjustment))
            fit.setFontPointSize(size);
        return fit;
    };
    // Found first, then given: a format merged splits the fragments walked.
    struct Fit {
        int start;
        int end;   // -1: the mark of the paragraph at start
        QTextCharFormat format;
    };
    std::vector<Fit> fits;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        if (b.position() > from)
            fits.push_back({b.position(), -1, fitted(b.charFormat())});
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(fragment.position(), from);
            const int end = std::min(fragment.position() + fragment.length(), to);
            if (end > start)
                fits.push_back({start, end, fitted(fragment.charFormat())});
        }
    }
    QTextCursor c(document());
    c.joinPreviousEditBlock();
    for (const Fit& fit : fits) {
        if (fit.format.properties().isEmpty())
            continue;
        c.setPosition(fit.start);
        if (fit.end < 0) {
            c.mergeBlockCharFormat(fit.format);
            continue;
        }
        c.setPosition(fit.end, QTextCursor::KeepAnchor);
        c.mergeCharFormat(fit.format);
    }
    c.endEditBlock();
}

bool TxTextControl::namesPicturesNotHeld(const QMimeData* source) const
{
    static const QRegularExpression picture(QStringLiteral("<img[^>]*\\ssrc=\"([^\"]*)\""));
    const QString html = QString::fromUtf8(source->data(QStringLiteral("application/x-qrichtext")));
    auto named = picture.globalMatch(html);
    if (!named.hasNext())
        return false;
    if (source->data(copiedFrom()) != copyOrigin())
        return true;   // the same name may stand for another picture here
    while (named.hasNext())
        if (!document()->resource(QTextDocument::ImageResource, QUrl(named.next().captured(1)))
                 .isValid())
            return true;
    return false;
}

QString TxTextControl::copiedFrom()
{
    return QStringLiteral("application/x-brandelmosquin-copied-from");
}

// Which text a copy came from, unique in the process.
QByteArray TxTextControl::copyOrigin() const
{
    static std::atomic<quint64> texts{0};
    QVariant id = document()->property("copyOrigin");
    if (!id.isValid()) {
        id = QByteArray::number(QCoreApplication::applicationPid()) + '.' + QByteArray::number(++texts);
        document()->setProperty("copyOrigin", id);
    }
    return id.toByteArray();
}

QMimeData* TxTextControl::createMimeDataFromSelection() const
{
    if (const int picture = selectedImage(); picture >= 0) {
        QTextCursor at(document());
        at.setPosition(picture + 1);
        const QTextImageFormat shown = at.charFormat().toImageFormat();
        const QVariant pixels = document()->resource(QTextDocument::ImageResource, QUrl(shown.name()));
        QImage image = qvariant_cast<QImage>(pixels);
        // A picture not drawn here goes as the document's own text, which keeps its bytes.
        const WpImages::Source kept = WpImages::sourceOf(document(), shown.name());
        if (!image.isNull() && (kept.isNull() || kept.shown)) {
            if (shown.width() > 0 && shown.height() > 0)
                image = image.scaled(QSize(int(std::lround(shown.width())), int(std::lround(shown.height()))),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            auto* copied = new QMimeData;
            copied->setImageData(image);
            return copied;
        }
    }
    // Every piece of the selection in reading order: Qt's own copy of a
    // selection across cells holds only the cells of its rectangle.
    const QTextCursor selection = textCursor();
    int from = selection.selectionStart();
    int to = selection.selectionEnd();
    if (QTextTable* table = selection.currentTable(); table && selection.hasComplexSelection()) {
        // Across the cells of one table the selection shows its end cells whole.
        const QTextTableCell anchor = table->cellAt(selection.anchor());
        const QTextTableCell caret = table->cellAt(selection.position());
        from = std::min(anchor.firstPosition(), caret.firstPosition());
        to = std::max(anchor.lastPosition(), caret.lastPosition());
    }
    const std::unique_ptr<QTextDocument> part = WpSelection::copy(document(), from, to);
    auto* copied = new QMimeData;
    // A paste back into a control of ours reads Qt's own rich text, which
    // keeps the Symbol font; other programs get its text as Unicode.
    copied->setData(QStringLiteral("application/x-qrichtext"), part->toHtml().toUtf8());
    copied->setData(QStringLiteral("text/rtf"), RtfWriter::write(part.get(), m_page, false).toLatin1());
    copied->setData(copiedFrom(), copyOrigin());
    WpSymbolFont::toUnicode(part.get());
    copied->setHtml(part->toHtml());
    copied->setText(part->toPlainText());
    return copied;
}

int TxTextControl::tableAtInputPos() const
{
    const QTextTable* here = textCursor().currentTable();
    if (!here)
        return 0;
    int number = 0;
    std::function<int(QTextFrame*)> walk = [&](QTextFrame* frame) -> int {
        for (QTextFrame* child : frame->childFrames()) {
            if (qobject_cast<QTextTable*>(child)) {
                ++number;
                if (child == here)
                    return number;
            }
            if (const int inner = walk(child))
                return inner;
        }
        return 0;
    };
    return walk(document()->rootFrame());
}

// ---------------------------------------------------------------- symbols

namespace {

// What a person types never takes these formats: a symbol's font draws other
// letters, a picture has no font of its own.
bool isSymbolOrPicture(const QTextCharFormat& f)
{
    return f.isImageFormat() || f.boolProperty(WpDocument::SymbolProperty) || WpSymbolFont::isSymbolFont(f);
}

// The last (or first) fragment of text in the block, before `before` (or from
// `from` on); with `visible`, blanks alone (a spacer's tiny no-break space) do not count.
std::optional<QTextCharFormat> textInBlock(const QTextBlock& block, int from, int before, bool last,
                                           bool visible = false)
{
    std::optional<QTextCharFormat> found;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() + fragment.length() <= from || fragment.position() >= before)
            continue;
        if (isSymbolOrPicture(fragment.charFormat()) || (visible && fragment.text().trimmed().isEmpty()))
            continue;
        found = fragment.charFormat();
        if (!last)
            break;
    }
    return found;
}

// The format Qt types in at a caret of its own accord: the character's before
// it, at a paragraph's start the one after it, in an empty paragraph its own.
QTextCharFormat besideCaret(const QTextCursor& caret)
{
    const QTextBlock block = caret.block();
    const int position = caret.position();
    QTextCharFormat format = block.length() == 1 ? block.charFormat()
        : WpDocument::charFormatAt(caret.document(), position == block.position() ? position : position - 1);
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

} // namespace

// The format of the text around the symbols or pictures from `from` to `to`:
// the nearest text before them in their paragraph, else the nearest after them,
// else the paragraph's own when it names a font. A paragraph with no text of
// its own takes only the font and size of the nearest text in the paragraphs
// before and then after, else the document's.
QTextCharFormat TxTextControl::formatAroundSymbols(int from, int to) const
{
    QTextDocument* doc = document();
    const QTextBlock before = doc->findBlock(from);
    const QTextBlock after = doc->findBlock(to);
    std::optional<QTextCharFormat> around = textInBlock(before, before.position(), from, true);
    if (!around)
        around = textInBlock(after, to, after.position() + after.length(), false);
    if (!around && !isSymbolOrPicture(after.charFormat()) && namesAFont(after.charFormat()))
        around = after.charFormat();
    QTextCharFormat format = around.value_or(after.charFormat());
    if (!around) {
        std::optional<QTextCharFormat> near;
        for (QTextBlock b = before.previous(); !near && b.isValid(); b = b.previous())
            near = textInBlock(b, b.position(), b.position() + b.length(), true, true);
        for (QTextBlock b = after.next(); !near && b.isValid(); b = b.next())
            near = textInBlock(b, b.position(), b.position() + b.length(), false, true);
        const QFont usual = doc->defaultFont();
        format.clearProperty(QTextFormat::FontFamily);
        QStringList families = near ? near->fontFamilies().toStringList() : QStringList();
        if (families.isEmpty() && near && near->hasProperty(QTextFormat::FontFamily))
            families << near->stringProperty(QTextFormat::FontFamily);
        format.setFontFamilies(families.isEmpty() ? QStringList{usual.family()} : families);
        format.setFontPointSize(near && near->fontPointSize() > 0 ? near->fontPointSize() : usual.pointSizeF());
    }
    for (const int property : {int(QTextFormat::ObjectType), int(QTextFormat::ObjectIndex), int(QTextFormat::ImageName),
                               int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight), int(WpDocument::SymbolProperty)})
        format.clearProperty(property);
    return format;
}

QTextCharFormat TxTextControl::typingFormat(const QTextCursor& c) const
{
    const QTextCharFormat format = c.charFormat();
    if (!c.hasSelection() || !isSymbolOrPicture(format))
        return format;
    // Qt takes the format of the character before the cursor's position, which
    // in a selection ending on a symbol is that symbol.
    return formatAroundSymbols(c.selectionStart(), c.selectionEnd());
}

void TxTextControl::keepFontBesideSymbol()
{
    QMetaObject::invokeMethod(this, &TxTextControl::fitTypingFont, Qt::QueuedConnection);
}

QTextCharFormat TxTextControl::caretFormat(const QTextCursor& caret) const
{
    const QTextCharFormat typing = caret.charFormat();
    if (caret.isNull() || !caret.block().isValid())
        return typing;
    // An empty paragraph that names no font would type in the toolkit's (a
    // paragraph made by Return leaves the caret in no format at all).
    const bool fontless = caret.block().length() == 1 && !namesAFont(typing);
    // A format chosen for the caret (the symbol being put in, a font picked)
    // is kept; only the one Qt takes from the text beside it is fitted.
    if (caret.hasSelection() || (typing != besideCaret(caret) && !fontless))
        return typing;
    if (!isSymbolOrPicture(typing) && !fontless)
        return typing;
    return formatAroundSymbols(caret.position(), caret.position());
}

void TxTextControl::fitTypingFont()
{
    const QTextCursor caret = textCursor();
    const QTextCharFormat typing = caret.charFormat();
    const QTextCharFormat fitted = caretFormat(caret);
    if (fitted != typing)
        setCurrentCharFormat(fitted);
}

// ---------------------------------------------------------------- text fields

int TxTextControl::fieldAt(int position) const
{
    QTextCursor c(document());
    c.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
    int id = c.charFormat().intProperty(WpDocument::FieldIdProperty);
    if (id <= 0 && !c.atBlockEnd()) {
        c.movePosition(QTextCursor::NextCharacter);
        id = c.charFormat().intProperty(WpDocument::FieldIdProperty);
    }
    return std::max(0, id);
}

void TxTextControl::setCurrentField(int id)
{
    m_currentField = std::max(0, id);
}

QString TxTextControl::fieldText() const
{
    return WpDocument::fieldText(document(), m_currentField);
}

void TxTextControl::setFieldText(const QString& text)
{
    for (const WpDocument::Field& f : WpDocument::fields(document())) {
        if (f.id != m_currentField)
            continue;
        QTextCursor c(document());
        c.setPosition(f.start + 1);
        QTextCharFormat format = c.charFormat();
        c.setPosition(f.start);
        c.setPosition(f.end, QTextCursor::KeepAnchor);
        const StepKind kind(this, 31);
        // A field given the empty text keeps no character, so it is gone from the text.
        c.insertText(text, format);
        return;
    }
}

int TxTextControl::fieldStart() const
{
    for (const WpDocument::Field& f : WpDocument::fields(document()))
        if (f.id == m_currentField)
            return f.start;
    return -1;
}

QString TxTextControl::fieldData() const
{
    for (const WpDocument::Field& f : WpDocument::fields(document()))
        if (f.id == m_currentField)
            return f.data;
    return QString();
}

void TxTextControl::setFieldData(const QString& data)
{
    for (const WpDocument::Field& f : WpDocument::fields(document())) {
        if (f.id != m_currentField)
            continue;
        QTextCursor c(document());
        c.setPosition(f.start);
        c.setPosition(f.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(WpDocument::FieldDataProperty, data);
        c.mergeCharFormat(format);
        return;
    }
}

bool TxTextControl::fieldInsert(const QString& text)
{
    QTextCursor c = textCursor();
    const int id = WpDocument::freeFieldId(document());
    QTextCharFormat format;
    format.setProperty(WpDocument::FieldIdProperty, id);
    format.setProperty(WpDocument::FieldMarkedProperty, false);
    const StepKind kind(this, 32);
    if (!text.isEmpty()) {
        QTextCharFormat f = c.charFormat();
        f.merge(format);
        c.insertText(text, f);
        c.setPosition(c.position() - int(text.size()), QTextCursor::KeepAnchor);
    } else if (c.hasSelection()) {
        c.mergeCharFormat(format);
    } else {
        return false;
    }
    setTextCursor(c);
    m_currentField = id;
    return true;
}

int TxTextControl::fieldNext(int id) const
{
    const QList<WpDocument::Field> list = WpDocument::fields(document());
    if (id <= 0)
        return list.isEmpty() ? 0 : list.first().id;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).id == id)
            return i + 1 < list.size() ? list.at(i + 1).id : 0;
    return 0;
}

void TxTextControl::markField(int id)
{
    for (const WpDocument::Field& f : WpDocument::fields(document())) {
        if (f.id != id)
            continue;
        QTextCursor c(document());
        c.setPosition(f.start);
        c.setPosition(f.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(WpDocument::FieldMarkedProperty, true);
        c.mergeCharFormat(format);
    }
}

void TxTextControl::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        if (const int handle = isReadOnly() ? -1 : handleAt(at); handle >= 0) {
            m_dragHandle = handle;
            m_dragFrom = imageRect(selectedImage());
            m_dragTo = m_dragFrom;
            event->accept();
            return;
        }
        if (const int picture = imageAt(at); picture >= 0) {
            QTextCursor c = textCursor();
            c.setPosition(picture);
            c.setPosition(picture + 1, QTextCursor::KeepAnchor);
            setTextCursor(c);
            setFocus(Qt::MouseFocusReason);
            viewport()->update();
            event->accept();
            return;
        }
    }
    QTextEdit::mousePressEvent(event);
}

void TxTextControl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragHandle < 0) {
        QTextEdit::mouseMoveEvent(event);
        return;
    }
    // The corner across from the dragged one stays; the picture keeps its proportions.
    const QPoint at = event->position().toPoint();
    const int right = m_dragFrom.x() + m_dragFrom.width();
    const int bottom = m_dragFrom.y() + m_dragFrom.height();
    const QPoint fixed = m_dragHandle == 0 ? QPoint(right, bottom)
        : m_dragHandle == 1               ? QPoint(m_dragFrom.x(), bottom)
        : m_dragHandle == 2               ? m_dragFrom.topLeft()
                                          : QPoint(right, m_dragFrom.y());
    const qreal ratio = qreal(m_dragFrom.height()) / std::max(1, m_dragFrom.width());
    const int width = std::clamp(std::abs(at.x() - fixed.x()), 8, 4000);
    const int height = std::max(8, int(std::lround(width * ratio)));
    const int left = m_dragHandle == 0 || m_dragHandle == 3 ? fixed.x() - width : fixed.x();
    const int top = m_dragHandle < 2 ? fixed.y() - height : fixed.y();
    m_dragTo = QRect(left, top, width, height);
    viewport()->update();
    event->accept();
}

void TxTextControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragHandle >= 0) {
        m_dragHandle = -1;
        if (m_dragTo.size() != m_dragFrom.size())
            resizeImage(selectedImage(), QSizeF(m_dragTo.size()));
        viewport()->update();
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
    if (const int id = fieldAt(cursorForPosition(event->position().toPoint()).position())) {
        m_currentField = id;
        emit FieldClicked(id);
    }
}

void TxTextControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    if (const int id = fieldAt(cursorForPosition(event->position().toPoint()).position())) {
        m_currentField = id;
        emit FieldDblClicked(id);
    }
}

// ---------------------------------------------------------------- pictures

bool TxTextControl::insertImage(const QString& file, int position)
{
    QImage image(file);
    if (image.isNull())
        return false;
    QTextCursor c = textCursor();
    if (position >= 0)
        c.setPosition(std::min(position, std::max(0, document()->characterCount() - 1)));
    insertImageAt(c, image);
    setTextCursor(c);
    // The cursor set takes the picture's format for what is typed next.
    fitTypingFont();
    return true;
}

void TxTextControl::insertImageAt(QTextCursor& c, const QImage& image)
{
    const QString name = QStringLiteral("wpimage:%1").arg(image.cacheKey(), 0, 16);
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    const StepKind kind(this, 19);
    c.insertImage(f);
}

int TxTextControl::selectedImage() const
{
    const QTextCursor c = textCursor();
    if (c.selectionEnd() - c.selectionStart() != 1)
        return -1;
    QTextCursor at(document());
    at.setPosition(c.selectionStart() + 1);
    return at.charFormat().isImageFormat() ? c.selectionStart() : -1;
}

QRect TxTextControl::imageRect(int position) const
{
    if (position < 0 || position >= document()->characterCount() - 1)
        return QRect();
    QTextCursor at(document());
    at.setPosition(position + 1);
    const QTextImageFormat image = at.charFormat().toImageFormat();
    if (!image.isValid())
        return QRect();
    if (m_pageLayout) {
        // Where the pages show it, standing on its line's baseline.
        const QRectF box = m_pageLayout->characterRect(position);
        if (box.height() <= 0)
            return QRect();
        const qreal width = image.width() > 0 ? image.width() : box.width();
        const qreal height = image.height() > 0 ? image.height() : box.height();
        const qreal bottom = box.top() + m_pageLayout->characterBaseline(position);
        return QRect(int(std::lround(box.left())) - horizontalScrollBar()->value(),
                     int(std::lround(bottom - height)) - verticalScrollBar()->value(), int(std::lround(width)),
                     int(std::lround(height)));
    }
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    if (!layout)
        return QRect();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid())
        return QRect();
    const QRectF box = document()->documentLayout()->blockBoundingRect(block);
    const qreal left = box.left() + line.cursorToX(inBlock);
    const qreal width = image.width() > 0 ? image.width() : line.cursorToX(inBlock + 1) - line.cursorToX(inBlock);
    // Qt stands a picture on the line's baseline.
    const qreal height = image.height() > 0 ? image.height() : line.ascent();
    const qreal bottom = box.top() + line.y() + line.ascent();
    return QRect(int(std::lround(left)) - horizontalScrollBar()->value(),
                 int(std::lround(bottom - height)) - verticalScrollBar()->value(), int(std::lround(width)),
                 int(std::lround(height)));
}

int TxTextControl::imageAt(const QPoint& point) const
{
    const int near = cursorForPosition(point).position();
    for (const int position : {near - 1, near})
        if (position >= 0 && imageRect(position).contains(point))
            return position;
    return -1;
}

namespace {

constexpr int HandleSize = 7;

QRect handleRect(const QRect& box, int corner)
{
    const int right = box.x() + box.width();
    const int bottom = box.y() + box.height();
    const QPoint at = corner == 0 ? box.topLeft() : corner == 1 ? QPoint(right, box.y())
        : corner == 2 ? QPoint(right, bottom) : QPoint(box.x(), bottom);
    return QRect(at - QPoint(HandleSize / 2, HandleSize / 2), QSize(HandleSize, HandleSize));
}

} // namespace

int TxTextControl::handleAt(const QPoint& point) const
{
    const QRect box = imageRect(selectedImage());
    if (box.isEmpty())
        return -1;
    for (int corner = 0; corner < 4; ++corner)
        if (handleRect(box, corner).adjusted(-2, -2, 2, 2).contains(point))
            return corner;
    return -1;
}

void TxTextControl::paintImageHandles()
{
    const QRect box = m_dragHandle >= 0 ? m_dragTo : imageRect(selectedImage());
    if (box.isEmpty())
        return;
    QPainter p(viewport());
    p.setPen(QPen(Qt::black, 0, m_dragHandle >= 0 ? Qt::DashLine : Qt::SolidLine));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    for (int corner = 0; corner < 4; ++corner) {
        p.fillRect(handleRect(box, corner), Qt::white);
        p.drawRect(handleRect(box, corner).adjusted(0, 0, -1, -1));
    }
}

bool TxTextControl::resizeImage(int position, const QSizeF& size)
{
    if (imageRect(position).isEmpty() || size.width() < 1 || size.height() < 1)
        return false;
    QTextCursor c(document());
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    QTextImageFormat f;
    f.setWidth(size.width());
    f.setHeight(size.height());
    const StepKind kind(this, 21);
    c.mergeCharFormat(f);
    viewport()->update();
    return true;
}
