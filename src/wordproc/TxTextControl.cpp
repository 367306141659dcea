#include "wordproc/TxTextControl.h"

#include "model/wordproc/WpFonts.h"
#include "wordproc/TxPageLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using WpDocument::twipsToUnits;

namespace {

constexpr int PageGap = 10;   // pixels of grey between two pages in page view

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
    connect(this, &QTextEdit::cursorPositionChanged, this, &TxTextControl::keepFontBesideSymbol);
    // A selection ended where the caret stands moves no caret.
    connect(this, &QTextEdit::selectionChanged, this, &TxTextControl::keepFontBesideSymbol);
    // A selected picture's handles stand outside what Qt repaints of a selection.
    connect(this, &QTextEdit::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    // The caret and a selection are painted where the pages show the text; Qt
    // asks to repaint where the document's own lines put them: at the same
    // height, a little aside. The whole width of those lines is repainted.
    for (QObject* child : children())
        if (child->inherits("QWidgetTextControl"))
            connect(child, SIGNAL(updateRequest(QRectF)), this, SLOT(repaintLines(QRectF)));
    applyLayout();
    document()->clearUndoRedoStacks();
    clearUndoKinds();
}

TxTextControl::~TxTextControl() = default;

// ---------------------------------------------------------------- layout

void TxTextControl::applyPageWithoutUndo(bool paginate)
{
    QTextDocument* doc = document();
    const auto apply = [&] {
        if (m_screenLayout)
            WpDocument::applyPage(doc, m_page, paginate);
        else
            WpDocument::applyPageFormat(doc, m_page);   // its page size stays empty: nothing is laid out
    };
    // Only a change of the root frame's format makes an undo step; the page size does not.
    QTextDocument probe;
    probe.rootFrame()->setFrameFormat(doc->rootFrame()->frameFormat());
    WpDocument::applyPageFormat(&probe, m_page);
    if (probe.rootFrame()->frameFormat() == doc->rootFrame()->frameFormat()) {
        apply();
        return;
    }
    // Qt keeps no undo history across a change it does not record.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    apply();
    doc->setUndoRedoEnabled(undo);
    clearUndoKinds();
}

void TxTextControl::setLaysOutOnScreen(bool value)
{
    if (value == m_screenLayout)
        return;
    m_screenLayout = value;
    if (!value)
        document()->setPageSize(QSizeF(0, 0));   // Qt lays out nothing without a page size
    applyLayout();
}

void TxTextControl::applyLayout()
{
    if (!m_screenLayout) {
        usePageLayout(false);
        applyPageWithoutUndo(m_viewMode != NormalView);
        emit layoutChanged();
        return;
    }
    if (m_viewMode == NormalView) {
        usePageLayout(false);
        setViewportMargins(0, 0, 0, 0);
        setLineWrapMode(QTextEdit::WidgetWidth);
        applyPageWithoutUndo(false);
        setLineWrapMode(QTextEdit::WidgetWidth);
        emit layoutChanged();
        return;
    }
    const int width = int(std::ceil(twipsToUnits(m_page.width)));
    const int room = this->width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    // The grey beside the sheet gives way before a scroll bar is needed.
    const int side = std::max(0, (room - width) / 2);
    // QTextEdit asks for the pages as its wrap is set, before the document has
    // its own page again: the page view makes them once, when all is set.
    if (m_pageLayout)
        m_pageLayout->holdPages(true);
    setViewportMargins(side, PageGap, side, PageGap);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(width);
    // QTextEdit lays out one endless page; give the document its pages again.
    applyPageWithoutUndo(true);
    usePageLayout(m_viewMode == PageView && isVisible());
    if (m_pageLayout)
        m_pageLayout->holdPages(false);
    emit layoutChanged();
}

// While shown, the page view lays the print copy's pages out; hidden (a
// control that converts or prints), the document keeps Qt's own layout and
// makes no copy it would not show.
void TxTextControl::usePageLayout(bool use)
{
    if (use) {
        if (!m_pageLayout) {
            m_pageLayout = new TxPageLayout(document());
            document()->setDocumentLayout(m_pageLayout);
            // The pages made again can send the paragraph typed into overleaf
            // (its section kept together): a caret in sight stays in sight.
            connect(m_pageLayout, &TxPageLayout::pagesAboutToBeMadeAgain, this,
                    [this] { m_caretInSight = viewport()->rect().intersects(cursorRect()); });
            connect(m_pageLayout, &TxPageLayout::pagesMadeAgain, this, [this] {
                if (m_caretInSight)
                    ensureCursorVisible();
            });
        }
        m_pageLayout->setPage(m_page);
        // The page layout paints the desk and the sheets, every pixel of the view.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
        return;
    }
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (m_pageLayout) {
        m_pageLayout = nullptr;
        document()->setDocumentLayout(nullptr);   // Qt makes its own again
    }
}

void TxTextControl::repaintLines(const QRectF& rect)
{
    if (!m_pageLayout)
        return;
    const int top = int(std::floor(rect.top())) - verticalScrollBar()->value() - 2;
    const int height = int(std::ceil(rect.height())) + 4;
    viewport()->update(QRect(0, top, viewport()->width(), height));
}

TxPageLayout* TxTextControl::pageLayout() const
{
    return m_pageLayout;
}

void TxTextControl::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    if (m_viewMode == PageView && !m_pageLayout)
        applyLayout();
}

void TxTextControl::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (m_viewMode != NormalView)
        applyLayout();
}

void TxTextControl::paintEvent(QPaintEvent* event)
{
    if (m_pageLayout)
        m_pageLayout->setInSight(QRectF(horizontalScrollBar()->value(), verticalScrollBar()->value(),
                                        viewport()->width(), viewport()->height()));
    QTextEdit::paintEvent(event);
    if (m_gridLines)
        paintGridLines();
    if (m_controlChars)
        paintParagraphMarks();
    paintImageHandles();
    if (m_viewMode == NormalView || m_pageLayout)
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

int TxTextControl::pageViewPageAt(qreal y) const
{
    if (m_pageLayout)
        return m_pageLayout->pageAt(y);
    const qreal height = document()->pageSize().height();
    return height > 0 ? std::max(0, int(std::floor(y / height))) : 0;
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
    // Qt would draw the paragraph marks as text of the paragraph's size: the mark
    // of an empty paragraph in a narrow cell ran over the heading beside it. The
    // control paints them itself.
    QTextOption option = document()->defaultTextOption();
    option.setFlags(value ? QTextOption::ShowTabsAndSpaces : QTextOption::Flags());
    document()->setDefaultTextOption(option);
    viewport()->update();
}

// A paragraph mark after each paragraph's last line, no taller than the line
// and inside the paragraph's own box (its cell, in a table).
void TxTextControl::paintParagraphMarks()
{
    static const QString mark(QChar(0x00B6));
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    QPainter p(viewport());
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRectF shown(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size());
    p.setPen(QColor(0x80, 0x80, 0x80));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* text = block.layout();
        if (!block.isVisible() || !box.intersects(shown) || !text || text->lineCount() == 0)
            continue;
        const QTextLine last = text->lineAt(text->lineCount() - 1);
        // Where the text ends, wherever the alignment put the line (in page
        // view, where the pages show it).
        QPointF at(box.left() + last.cursorToX(block.length() - 1), box.top() + last.y());
        qreal lineHeight = last.height();
        if (m_pageLayout) {
            const QRectF end = m_pageLayout->characterRect(block.position() + block.length() - 1);
            if (end.height() <= 0)
                continue;
            at = end.topLeft();
            lineHeight = end.height();
        }
        QFont font = block.charFormat().font();
        const QFontMetricsF metrics(font, viewport());
        qreal scale = std::min<qreal>(1.0, lineHeight / std::max<qreal>(1.0, metrics.height()));
        const qreal room = box.right() - at.x();
        const qreal width = metrics.horizontalAdvance(mark) * scale;
        if (width > room && room > 1)
            scale *= room / width;
        if (font.pointSizeF() > 0)
            font.setPointSizeF(std::max<qreal>(1.0, font.pointSizeF() * scale));
        else
            font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
        p.setFont(font);
        p.setClipRect(box.adjusted(0, 0, 1, 1));
        p.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font, viewport()).ascent()), mark);
    }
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
    // The page view counts its own pages: a print copy made for each count
    // made a long document slow to preview.
    if (m_pageLayout && m_pageLayout->pagesNow())
        return m_pageLayout->pageCount();
    return WpDocument::pageCount(document());
}

bool TxTextControl::printPage(QPainter* painter, int pageNumber) const
{
    if (!painter || !painter->device())
        return false;
    // The page view's pages, made again at once after the last change (a copy
    // made for each page printed made a long document slow to preview).
    std::unique_ptr<QTextDocument> made;
    const QTextDocument* copy = m_pageLayout ? m_pageLayout->pagesNow() : nullptr;
    if (!copy) {
        made = WpDocument::printCopy(document(), m_page);
        copy = made.get();
    }
    if (pageNumber < 1 || pageNumber > WpDocument::printedPages(copy))
        return false;
    const QSizeF size = copy->pageSize();
    const qreal scale = painter->device()->width() / size.width();
    painter->save();
    painter->scale(scale, scale);
    WpDocument::paintPage(copy, painter, pageNumber - 1);
    painter->restore();
    return true;
}

// ---------------------------------------------------------------- undo kinds

TxTextControl::StepKind::StepKind(TxTextControl* control, int kind)
    : m_control(control), m_set(control && control->m_nextKind == 0)
{
    if (m_set)
        control->m_nextKind = kind;
}

TxTextControl::StepKind::~StepKind()
{
    if (m_set)
        m_control->m_nextKind = 0;
}

// Qt announces a new undo step, with its commands already counted, before the
// change it holds arrives. A step ends where Qt's count of commands stands once
// it is made; an undo goes back to where the step before it ended, a redo on
// to where the next one ends. So the kinds are kept by that count, and undo and
// redo need no bookkeeping of their own.
void TxTextControl::syncUndoKinds()
{
    const int steps = document()->availableUndoSteps();
    // A new step throws away the steps that could be redone.
    m_stepKinds.erase(m_stepKinds.upper_bound(std::min(m_seenUndoSteps, steps - 1)), m_stepKinds.end());
    m_stepKinds[steps] = m_nextKind;
    m_pendingKind = m_nextKind == 0;
    m_seenUndoSteps = steps;
}

void TxTextControl::noteUndoChange(int kind)
{
    const int steps = document()->availableUndoSteps();
    if (m_pendingKind) {
        const auto step = m_stepKinds.find(steps);
        if (step != m_stepKinds.end() && step->second == 0)
            step->second = kind;
    }
    m_pendingKind = false;
    m_seenUndoSteps = steps;
}

void TxTextControl::clearUndoKinds()
{
    m_stepKinds.clear();
    m_pendingKind = false;
    m_seenUndoSteps = document()->availableUndoSteps();
}

int TxTextControl::undoKind() const
{
    if (!document()->isUndoAvailable())
        return 0;
    const auto step = m_stepKinds.find(document()->availableUndoSteps());
    const int kind = step == m_stepKinds.end() ? 1 : step->second;
    return kind == 0 ? 1 : kind;
}

int TxTextControl::redoKind() const
{
    if (!document()->isRedoAvailable())
        return 0;
    const auto step = m_stepKinds.upper_bound(document()->availableUndoSteps());
    int kind = step == m_stepKinds.end() ? 1 : step->second;
    if (kind == 0)
        kind = 1;
    return kind >= 1 && kind <= 3 ? kind + 9 : kind;
}
