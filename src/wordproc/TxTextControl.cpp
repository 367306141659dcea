#include "wordproc/TxTextControl.h"

#include "core/GCodePage.h"
#include "model/wordproc/DocxWriter.h"
#include "model/wordproc/PdfWriter.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "wordproc/WpDialogs.h"
#include "model/wordproc/WpFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDialog>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using WpDocument::twipsToUnits;
using WpDocument::unitsToTwips;

namespace {

constexpr int PageGap = 10;   // pixels of grey between two pages in page view

QColor fromRgb(qint32 rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

qint32 toRgb(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

const int fontSteps[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

int nextFontStep(qreal size, bool larger)
{
    if (larger) {
        for (int s : fontSteps)
            if (s > size + 0.01)
                return s;
        return int(std::lround(size));
    }
    int result = int(std::lround(size));
    for (int s : fontSteps) {
        if (s >= size - 0.01)
            break;
        result = s;
    }
    return result;
}

// A cursor over the whole text.
QTextCursor wholeDocument(QTextDocument* doc)
{
    QTextCursor c(doc);
    c.select(QTextCursor::Document);
    return c;
}

} // namespace

TxTextControl::TxTextControl(QWidget* parent) : QTextEdit(parent)
{
    WpFonts::install();
    setAcceptRichText(true);
    document()->setUndoRedoEnabled(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x8c, 0x8f, 0x94));
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Qt announces a new undo step before the change it holds: the step's kind is
    // filled in when the change arrives.
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        const int kind = added > 0 && removed == 0 ? 1 : removed > 0 && added == 0 ? 2 : added == removed ? 3 : 1;
        noteUndoChange(kind);
    });
    connect(document(), &QTextDocument::undoCommandAdded, this, &TxTextControl::syncUndoKinds);
    applyLayout();
    document()->clearUndoRedoStacks();
    clearUndoKinds();
}

TxTextControl::~TxTextControl() = default;

// ---------------------------------------------------------------- layout

void TxTextControl::applyLayout()
{
    QTextDocument* doc = document();
    if (m_viewMode == NormalView) {
        setViewportMargins(0, 0, 0, 0);
        setLineWrapMode(QTextEdit::WidgetWidth);
        WpDocument::applyPage(doc, m_page, false);
        setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    const int width = int(std::ceil(twipsToUnits(m_page.width)));
    const int room = this->width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    const int side = std::max(PageGap, (room - width) / 2);
    setViewportMargins(side, PageGap, side, PageGap);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(width);
    // QTextEdit lays out one endless page; give the document its pages again.
    WpDocument::applyPage(doc, m_page, true);
}

void TxTextControl::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (m_viewMode != NormalView)
        applyLayout();
}

void TxTextControl::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (m_gridLines)
        paintGridLines();
    if (m_viewMode == NormalView)
        return;
    const qreal pageHeight = document()->pageSize().height();
    if (pageHeight <= 0)
        return;
    QPainter p(viewport());
    const int top = verticalScrollBar()->value();
    const int left = -horizontalScrollBar()->value();
    const int pages = document()->pageCount();
    for (int k = 1; k < pages; ++k) {
        const int y = int(k * pageHeight) - top;
        p.fillRect(QRect(left, y - PageGap / 2, viewport()->width() + horizontalScrollBar()->maximum(), PageGap),
                   palette().color(QPalette::Window));
    }
}

// Dotted lines around the cells of every table, on screen only.
void TxTextControl::paintGridLines()
{
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    QPainter p(viewport());
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0, Qt::DotLine));
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                const QRectF box = layout->frameBoundingRect(table);
                // Row tops from the cells' first paragraphs; column edges from the cells' own.
                std::vector<qreal> tops;
                for (int r = 0; r < table->rows(); ++r) {
                    qreal top = box.bottom();
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        if (cell.row() == r)
                            top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
                    }
                    tops.push_back(top);
                }
                tops.push_back(box.bottom());
                for (int r = 0; r < table->rows(); ++r) {
                    for (int c = 0; c < table->columns(); ++c) {
                        const QTextTableCell cell = table->cellAt(r, c);
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                        const QRectF first = layout->blockBoundingRect(cell.firstCursorPosition().block());
                        const qreal left = first.left() - cf.leftPadding();
                        const qreal right = first.right() + cf.rightPadding();
                        const int last = std::min<int>(r + cell.rowSpan(), table->rows());
                        p.drawRect(QRectF(QPointF(left, tops[size_t(r)]), QPointF(right, tops[size_t(last)])));
                    }
                }
            }
            walk(child);
        }
    };
    walk(document()->rootFrame());
}

void TxTextControl::setViewMode(int mode)
{
    m_viewMode = mode == NormalView ? NormalView : mode == PreviewView ? PreviewView : PageView;
    applyLayout();
}

void TxTextControl::setZoomFactor(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
}

void TxTextControl::setScrollBars(int value)
{
    m_scrollBars = value;
    setHorizontalScrollBarPolicy(value & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(value & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TxTextControl::setControlChars(bool value)
{
    m_controlChars = value;
    QTextOption option = document()->defaultTextOption();
    option.setFlags(value ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                          : QTextOption::Flags());
    document()->setDefaultTextOption(option);
}

void TxTextControl::setTableGridLines(bool value)
{
    m_gridLines = value;
    viewport()->update();
}

// ---------------------------------------------------------------- page

void TxTextControl::setPage(const WpDocument::PageSetup& page)
{
    m_page = page;
    applyLayout();
}

void TxTextControl::setPageWidth(qint32 twips) { m_page.width = std::max(1, twips); applyLayout(); }
void TxTextControl::setPageHeight(qint32 twips) { m_page.height = std::max(1, twips); applyLayout(); }
void TxTextControl::setPageMarginLeft(qint32 twips) { m_page.left = std::max(0, twips); applyLayout(); }
void TxTextControl::setPageMarginTop(qint32 twips) { m_page.top = std::max(0, twips); applyLayout(); }
void TxTextControl::setPageMarginRight(qint32 twips) { m_page.right = std::max(0, twips); applyLayout(); }
void TxTextControl::setPageMarginBottom(qint32 twips) { m_page.bottom = std::max(0, twips); applyLayout(); }

int TxTextControl::pageCount() const
{
    return WpDocument::pageCount(document());
}

bool TxTextControl::printPage(QPainter* painter, int pageNumber) const
{
    if (!painter || !painter->device())
        return false;
    const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(document(), m_page);
    if (pageNumber < 1 || pageNumber > copy->pageCount())
        return false;
    const QSizeF size = copy->pageSize();
    const qreal scale = painter->device()->width() / size.width();
    painter->save();
    painter->scale(scale, scale);
    painter->translate(0, -(pageNumber - 1) * size.height());
    const QRectF clip(0, (pageNumber - 1) * size.height(), size.width(), size.height());
    painter->setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    copy->documentLayout()->draw(painter, context);
    painter->restore();
    return true;
}

// ---------------------------------------------------------------- character format

QTextCharFormat TxTextControl::readFormat() const
{
    QTextCursor c = textCursor();
    if (!m_formatSelectionOnly) {
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextCharacter);
    } else if (c.hasSelection()) {
        c.setPosition(c.selectionStart() + 1);
    }
    return c.charFormat();
}

void TxTextControl::mergeFormat(const QTextCharFormat& format, int undoKind)
{
    m_nextKind = undoKind;
    if (m_formatSelectionOnly) {
        QTextCursor c = textCursor();
        if (c.hasSelection())
            c.mergeCharFormat(format);
        mergeCurrentCharFormat(format);
    } else {
        QTextCursor c = wholeDocument(document());
        c.beginEditBlock();
        c.mergeCharFormat(format);
        c.mergeBlockCharFormat(format);
        c.endEditBlock();
        mergeCurrentCharFormat(format);
    }
    m_nextKind = 0;
}

void TxTextControl::mergeBlock(const QTextBlockFormat& format)
{
    m_nextKind = 29;
    QTextCursor c = m_formatSelectionOnly ? textCursor() : wholeDocument(document());
    c.mergeBlockFormat(format);
    m_nextKind = 0;
}

bool TxTextControl::fontBold() const { return readFormat().fontWeight() >= QFont::DemiBold; }
void TxTextControl::setFontBold(bool value)
{
    QTextCharFormat f;
    f.setFontWeight(value ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

bool TxTextControl::fontItalic() const { return readFormat().fontItalic(); }
void TxTextControl::setFontItalic(bool value)
{
    QTextCharFormat f;
    f.setFontItalic(value);
    mergeFormat(f);
}

QString TxTextControl::fontName() const
{
    const QStringList families = readFormat().fontFamilies().toStringList();
    return families.isEmpty() ? document()->defaultFont().family() : families.first();
}

void TxTextControl::setFontName(const QString& family)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeFormat(f);
}

int TxTextControl::fontSize() const
{
    const qreal size = readFormat().fontPointSize();
    return int(std::lround(size > 0 ? size : document()->defaultFont().pointSizeF()));
}

void TxTextControl::setFontSize(int points)
{
    QTextCharFormat f;
    f.setFontPointSize(std::clamp(points, 1, 1638));
    mergeFormat(f);
}

int TxTextControl::fontStrikeThrough() const { return readFormat().fontStrikeOut() ? 1 : 0; }
void TxTextControl::setFontStrikeThrough(int value)
{
    QTextCharFormat f;
    f.setFontStrikeOut(value != 0);
    mergeFormat(f);
}

int TxTextControl::fontUnderline() const { return readFormat().fontUnderline() ? 1 : 0; }
void TxTextControl::setFontUnderline(int value)
{
    QTextCharFormat f;
    f.setFontUnderline(value != 0);
    mergeFormat(f);
}

int TxTextControl::underlineStyle() const
{
    const int style = readFormat().underlineStyle();
    return style == 0 ? 1 : style;
}

void TxTextControl::setUnderlineStyle(int style)
{
    QTextCharFormat f;
    f.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(std::clamp(style, 0, 7)));
    mergeFormat(f);
}

qint32 TxTextControl::uniformColor(int property) const
{
    QTextCursor c = m_formatSelectionOnly ? textCursor() : wholeDocument(document());
    auto colorOf = [property](const QTextCharFormat& f) -> QColor {
        const QBrush b = f.brushProperty(property);
        if (b.style() == Qt::NoBrush)
            return property == QTextFormat::ForegroundBrush ? QColor(Qt::black) : QColor(Qt::white);
        return b.color();
    };
    if (!c.hasSelection())
        return toRgb(colorOf(c.charFormat()));
    const int from = c.selectionStart();
    const int to = c.selectionEnd();
    std::optional<QColor> found;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() + frag.length() <= from || frag.position() >= to)
                continue;
            const QColor color = colorOf(frag.charFormat());
            if (found && *found != color)
                return NoSingleValue;
            found = color;
        }
    }
    return toRgb(found.value_or(colorOf(c.charFormat())));
}

qint32 TxTextControl::foreColor() const { return uniformColor(QTextFormat::ForegroundBrush); }
void TxTextControl::setForeColor(qint32 rgb)
{
    if (rgb == NoSingleValue)
        return;
    QTextCharFormat f;
    if (rgb == AutomaticColor)
        f.setForeground(Qt::NoBrush);
    else
        f.setForeground(fromRgb(rgb));
    mergeFormat(f);
}

qint32 TxTextControl::textBackgroundColor() const { return uniformColor(QTextFormat::BackgroundBrush); }
void TxTextControl::setTextBackgroundColor(qint32 rgb)
{
    if (rgb == NoSingleValue)
        return;
    QTextCharFormat f;
    if (rgb == 0xFFFFFF || rgb == AutomaticColor)
        f.setBackground(Qt::NoBrush);
    else
        f.setBackground(fromRgb(rgb));
    mergeFormat(f);
}

qint32 TxTextControl::backColor() const { return m_backColor; }
void TxTextControl::setBackColor(qint32 rgb)
{
    m_backColor = rgb;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, fromRgb(rgb));
    setPalette(pal);
}

void TxTextControl::setBaseLine(int points)
{
    QTextCharFormat f;
    f.setVerticalAlignment(points > 0 ? QTextCharFormat::AlignSuperScript
                                      : points < 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    mergeFormat(f);
}

void TxTextControl::setCharacterSpacing(int points)
{
    QTextCharFormat f;
    f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    f.setFontLetterSpacing(points);
    mergeFormat(f);
}

void TxTextControl::setLineSpacing(int percent)
{
    QTextBlockFormat f;
    f.setLineHeight(std::clamp(percent, 10, 1000), QTextBlockFormat::ProportionalHeight);
    mergeBlock(f);
}

void TxTextControl::setParagraphSpacing(int twips)
{
    QTextBlockFormat f;
    f.setTopMargin(twipsToUnits(std::max(0, twips)));
    f.setBottomMargin(twipsToUnits(std::max(0, twips)));
    mergeBlock(f);
}

// ---------------------------------------------------------------- text and selection

QString TxTextControl::wholeText() const
{
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
    QTextCursor c = textCursor();
    c.beginEditBlock();
    const QTextCharFormat format = c.charFormat();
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
            result.page = pageHeight > 0 ? int(y / pageHeight) + 1 : 1;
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

// ---------------------------------------------------------------- paragraphs

qint32 TxTextControl::indentLeft() const
{
    return qint32(std::lround(unitsToTwips(textCursor().blockFormat().leftMargin())));
}

void TxTextControl::setIndentLeft(qint32 twips)
{
    QTextBlockFormat f;
    f.setLeftMargin(twipsToUnits(twips));
    mergeBlock(f);
}

qint32 TxTextControl::indentFirst() const
{
    return qint32(std::lround(unitsToTwips(textCursor().blockFormat().textIndent())));
}

void TxTextControl::setIndentFirst(qint32 twips)
{
    QTextBlockFormat f;
    f.setTextIndent(twipsToUnits(twips));
    mergeBlock(f);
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
    const qreal width = twipsToUnits(std::max(1440, m_page.width - m_page.left - m_page.right));
    QList<QTextLength> widths;
    for (int k = 0; k < columns; ++k)
        widths.append(QTextLength(QTextLength::FixedLength, width / columns));
    tf.setColumnWidthConstraints(widths);
    m_nextKind = 23;
    tf.setCellPadding(0);
    c.beginEditBlock();
    QTextTable* table = c.insertTable(rows, columns, tf);
    if (!table) {
        c.endEditBlock();
        m_nextKind = 0;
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
            cell.setFormat(cf);
        }
    c.endEditBlock();
    m_nextKind = 0;
    setTextCursor(c);
    return true;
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
        m_nextKind = 31;
        // A field given the empty text keeps no character, so it is gone from the text.
        c.insertText(text, format);
        m_nextKind = 0;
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
    m_nextKind = 32;
    if (!text.isEmpty()) {
        QTextCharFormat f = c.charFormat();
        f.merge(format);
        c.insertText(text, f);
        c.setPosition(c.position() - int(text.size()), QTextCursor::KeepAnchor);
    } else if (c.hasSelection()) {
        c.mergeCharFormat(format);
    } else {
        m_nextKind = 0;
        return false;
    }
    m_nextKind = 0;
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

void TxTextControl::mouseReleaseEvent(QMouseEvent* event)
{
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
    const QString name = QStringLiteral("wpimage:%1").arg(QUrl::fromLocalFile(file).toString());
    document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(image.width());
    f.setHeight(image.height());
    m_nextKind = 19;
    c.insertImage(f);
    m_nextKind = 0;
    setTextCursor(c);
    return true;
}

// ---------------------------------------------------------------- undo kinds

void TxTextControl::syncUndoKinds()
{
    m_undoKinds.push_back(m_nextKind);
    m_redoKinds.clear();
    m_pendingKind = m_nextKind == 0;
    m_lastUndoSteps = document()->availableUndoSteps();
    m_lastRedoSteps = document()->availableRedoSteps();
}

void TxTextControl::noteUndoChange(int kind)
{
    // Qt announces a new step before the change it holds: its kind is filled in now.
    if (m_pendingKind && !m_undoKinds.empty() && m_undoKinds.back() == 0)
        m_undoKinds.back() = kind;
    m_pendingKind = false;
    // Qt counts the commands inside a step; an undo or redo shows as both counts moving.
    const int undo = document()->availableUndoSteps();
    const int redo = document()->availableRedoSteps();
    if (undo < m_lastUndoSteps && redo > m_lastRedoSteps && !m_undoKinds.empty()) {
        m_redoKinds.push_back(m_undoKinds.back());
        m_undoKinds.pop_back();
    } else if (undo > m_lastUndoSteps && redo < m_lastRedoSteps && !m_redoKinds.empty()) {
        m_undoKinds.push_back(m_redoKinds.back());
        m_redoKinds.pop_back();
    }
    m_lastUndoSteps = undo;
    m_lastRedoSteps = redo;
}

void TxTextControl::clearUndoKinds()
{
    m_undoKinds.clear();
    m_redoKinds.clear();
    m_pendingKind = false;
    m_lastUndoSteps = document()->availableUndoSteps();
    m_lastRedoSteps = document()->availableRedoSteps();
}

int TxTextControl::undoKind() const
{
    if (!document()->isUndoAvailable())
        return 0;
    const int kind = m_undoKinds.empty() ? 1 : m_undoKinds.back();
    return kind == 0 ? 1 : kind;
}

int TxTextControl::redoKind() const
{
    if (!document()->isRedoAvailable())
        return 0;
    int kind = m_redoKinds.empty() ? 1 : m_redoKinds.back();
    if (kind == 0)
        kind = 1;
    return kind >= 1 && kind <= 3 ? kind + 9 : kind;
}

// ---------------------------------------------------------------- font sizes

void TxTextControl::changeFontSize(bool larger)
{
    QTextCursor sel = textCursor();
    if (!sel.hasSelection())
        return;
    const int from = sel.selectionStart();
    const int to = sel.selectionEnd();
    struct Piece { int start, end; qreal size; };
    std::vector<Piece> pieces;
    const qreal fallback = document()->defaultFont().pointSizeF();
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const int s = std::max(from, frag.position());
            const int e = std::min(to, frag.position() + frag.length());
            if (s >= e)
                continue;
            const qreal size = frag.charFormat().fontPointSize();
            pieces.push_back(Piece{s, e, size > 0 ? size : fallback});
        }
    }
    QTextCursor c(document());
    m_nextKind = 28;
    c.beginEditBlock();
    for (const Piece& p : pieces) {
        c.setPosition(p.start);
        c.setPosition(p.end, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontPointSize(nextFontStep(p.size, larger));
        c.mergeCharFormat(f);
    }
    c.endEditBlock();
    m_nextKind = 0;
}

// ---------------------------------------------------------------- load and save

bool TxTextControl::load(const QString& text, ETextFormat format, bool insert)
{
    if (!GTextFormat::canLoad(format))
        return false;
    QTextDocument* doc = document();
    if (!insert) {
        doc->setUndoRedoEnabled(false);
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
    if (!insert) {
        QTextCursor start(doc);
        setTextCursor(start);
    } else {
        setTextCursor(c);
    }
    applyLayout();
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
    case ETextFormat::TxText: return RtfWriter::write(document(), m_page);
    case ETextFormat::Html: return document()->toHtml();
    case ETextFormat::Ansi: return wholeText();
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
    case ETextFormat::Word: return DocxWriter::write(document(), m_page);
    case ETextFormat::Pdf: return PdfWriter::write(document(), m_page);
    }
    return QByteArray();
}

bool TxTextControl::saveToFile(const QString& path, ETextFormat format) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = save(format);
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// ---------------------------------------------------------------- dialogs

void TxTextControl::fontDialog()
{
    bool ok = false;
    QFont current = document()->defaultFont();
    current.setFamily(fontName());
    current.setPointSize(fontSize());
    current.setBold(fontBold());
    current.setItalic(fontItalic());
    const QFont chosen = QFontDialog::getFont(&ok, current, this);
    if (!ok)
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{chosen.family()});
    f.setFontPointSize(chosen.pointSizeF() > 0 ? chosen.pointSizeF() : 12);
    f.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chosen.italic());
    f.setFontUnderline(chosen.underline());
    f.setFontStrikeOut(chosen.strikeOut());
    mergeFormat(f);
}

void TxTextControl::paragraphDialog()
{
    const QTextBlockFormat b = textCursor().blockFormat();
    WpDialogs::Paragraph values;
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    values.alignment = a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : a & Qt::AlignJustify ? 3 : 0;
    values.leftIndent = int(std::lround(unitsToTwips(b.leftMargin())));
    values.rightIndent = int(std::lround(unitsToTwips(b.rightMargin())));
    values.firstIndent = int(std::lround(unitsToTwips(b.textIndent())));
    values.spaceBefore = int(std::lround(unitsToTwips(b.topMargin())));
    values.spaceAfter = int(std::lround(unitsToTwips(b.bottomMargin())));
    values.lineSpacing = b.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(b.lineHeight()) : 100;
    if (!WpDialogs::editParagraph(this, values))
        return;
    QTextBlockFormat f;
    static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    f.setAlignment(alignments[std::clamp(values.alignment, 0, 3)]);
    f.setLeftMargin(twipsToUnits(values.leftIndent));
    f.setRightMargin(twipsToUnits(values.rightIndent));
    f.setTextIndent(twipsToUnits(values.firstIndent));
    f.setTopMargin(twipsToUnits(values.spaceBefore));
    f.setBottomMargin(twipsToUnits(values.spaceAfter));
    f.setLineHeight(values.lineSpacing, QTextBlockFormat::ProportionalHeight);
    const bool selectionOnly = m_formatSelectionOnly;
    m_formatSelectionOnly = true;
    mergeBlock(f);
    m_formatSelectionOnly = selectionOnly;
}

void TxTextControl::tableAttributeDialog()
{
    QTextCursor c = textCursor();
    QTextTable* table = c.currentTable();
    if (!table)
        return;
    // The selected cells, or every cell of the table.
    int firstRow = 0, rows = table->rows(), firstColumn = 0, columns = table->columns();
    if (c.hasComplexSelection())
        c.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    const QTextTableCellFormat current = table->cellAt(firstRow, firstColumn).format().toTableCellFormat();
    WpDialogs::Cells values;
    if (current.hasProperty(QTextFormat::TableCellTopBorder)) {
        values.borderWidth = int(std::lround(unitsToTwips(current.topBorder())));
        values.borderColor = current.topBorderBrush().color();
    }
    if (current.hasProperty(QTextFormat::BackgroundBrush) && current.background().style() != Qt::NoBrush)
        values.shading = current.background().color();
    if (!WpDialogs::editCells(this, values))
        return;
    m_nextKind = 22;
    c.beginEditBlock();
    for (int r = firstRow; r < firstRow + rows; ++r)
        for (int k = firstColumn; k < firstColumn + columns; ++k) {
            QTextTableCell cell = table->cellAt(r, k);
            if (cell.row() != r || cell.column() != k)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            const qreal width = values.borderWidth > 0 ? std::max<qreal>(1.0, twipsToUnits(values.borderWidth)) : 0;
            const QBrush brush(values.borderColor);
            const auto style = width > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
            cf.setTopBorder(width);
            cf.setLeftBorder(width);
            cf.setBottomBorder(width);
            cf.setRightBorder(width);
            cf.setTopBorderBrush(brush);
            cf.setLeftBorderBrush(brush);
            cf.setBottomBorderBrush(brush);
            cf.setRightBorderBrush(brush);
            cf.setTopBorderStyle(style);
            cf.setLeftBorderStyle(style);
            cf.setBottomBorderStyle(style);
            cf.setRightBorderStyle(style);
            if (values.shading.isValid())
                cf.setBackground(values.shading);
            else
                cf.clearBackground();
            cell.setFormat(cf);
        }
    c.endEditBlock();
    m_nextKind = 0;
}
