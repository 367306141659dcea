#include "wordproc/TxTextControl.h"

#include "model/wordproc/WpFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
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
    WpDocument::paintPage(copy.get(), painter, pageNumber - 1);
    painter->restore();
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
    // Qt counts the commands inside a step. A new step is announced before its change
    // arrives, so here the undo count moves only by an undo or a redo. The redo count
    // cannot tell: Qt reports one less than there is, none while one step waits.
    const int undo = document()->availableUndoSteps();
    const int redo = document()->availableRedoSteps();
    if (undo < m_lastUndoSteps && !m_undoKinds.empty()) {
        m_redoKinds.push_back(m_undoKinds.back());
        m_undoKinds.pop_back();
    } else if (undo > m_lastUndoSteps && !m_redoKinds.empty()) {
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
