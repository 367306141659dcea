#include "wordproc/TxPageLayout.h"

#include "model/wordproc/WpSymbolFont.h"

#include <QPainter>
#include <QThread>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The characters a keystroke carried into the copy may not hold: the marks
// of tables and frames, and pictures. A change with them makes a new copy.
bool isStructural(QChar c)
{
    return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1 || c == QChar::ObjectReplacementCharacter;
}

// The format typed text takes in the copy, as the print copy sets it: shaped
// without ligatures. None for a symbol, which the copy writes in Unicode.
std::optional<QTextCharFormat> copiedFormat(QTextCharFormat f)
{
    if (f.isImageFormat() || WpSymbolFont::isSymbolFont(f) || f.hasProperty(WpDocument::SymbolProperty))
        return std::nullopt;
    const qreal spacing = f.fontLetterSpacing();
    const bool ownSpacing = f.hasProperty(QTextFormat::FontLetterSpacing) && spacing != 0.0
        && (f.fontLetterSpacingType() == QFont::AbsoluteSpacing || spacing != 100.0);
    if (!ownSpacing) {
        f.setFontLetterSpacingType(QFont::PercentageSpacing);
        f.setFontLetterSpacing(100);
    }
    return f;
}

} // namespace

// A copy made off the GUI thread: the snapshot it is made from, taken after
// so many changes of the document, and what it is made into.
struct TxPageLayout::Made {
    quint64 edits = 0;
    WpDocument::PageSetup page;
    std::unique_ptr<QTextDocument> snapshot;
    std::unique_ptr<QTextDocument> copy;
    int pages = 1;
    QRegion gaps;
    std::vector<int> split;
};

TxPageLayout::TxPageLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(RepaginateDelay);
    connect(&m_timer, &QTimer::timeout, this, &TxPageLayout::repaginateInBackground);
}

TxPageLayout::~TxPageLayout()
{
    if (m_maker) {
        m_maker->wait();
        delete m_maker;
    }
}

void TxPageLayout::setPage(const WpDocument::PageSetup& page)
{
    if (page == m_page && m_copy)
        return;
    m_page = page;
    m_dirty = true;
    const int before = m_pages;
    ensureCopy();
    changed(before);
}

// ---------------------------------------------------------------- the copy

bool TxPageLayout::ensureCopy() const
{
    if (m_dirty && !m_building)
        const_cast<TxPageLayout*>(this)->rebuild();
    // Making the copy reads the document, which asks its layout: there is none yet.
    return m_copy && !m_building;
}

void TxPageLayout::rebuild()
{
    m_building = true;
    m_timer.stop();
    std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(document(), m_page);
    const int pages = WpDocument::printedPages(copy.get());
    takeCopy(std::move(copy), pages, nullptr, nullptr);
}

void TxPageLayout::takeCopy(std::unique_ptr<QTextDocument> copy, int pages, const QRegion* gaps,
                            std::vector<int>* split)
{
    m_building = true;
    const int before = m_pages;
    m_copy = std::move(copy);
    // The copy is laid out in twips; a screen pixel of caret is that many of them.
    m_scale = WpDocument::twipsToUnits(1.0);
    m_copy->documentLayout()->setProperty("cursorWidth", int(std::ceil(1.0 / m_scale)));
    m_copyPage = std::max<qreal>(1.0, m_copy->pageSize().height());
    m_pages = pages;
    m_gapsValid = false;
    m_dirty = false;
    if (carryPreedit()) {
        m_pages = WpDocument::printedPages(m_copy.get());
    } else if (gaps && split) {
        m_gaps = *gaps;
        m_split = std::move(*split);
        m_gapsValid = true;
    }
    mirrorLines();
    m_building = false;
    changed(before);
}

void TxPageLayout::repaginate()
{
    m_dirty = true;
    ensureCopy();
}

void TxPageLayout::repaginateInBackground()
{
    m_timer.stop();
    if (m_making) {
        m_makeAgain = true;
        return;
    }
    if (m_dirty || !m_copy) {
        ensureCopy();
        return;
    }
    auto made = std::make_shared<Made>();
    made->edits = m_edits;
    made->page = m_page;
    made->snapshot.reset(document()->clone());
    QThread* gui = thread();
    m_maker = QThread::create([made, gui] {
        made->copy = WpDocument::printCopy(made->snapshot.get(), made->page);
        made->pages = WpDocument::printedPages(made->copy.get());
        made->gaps = WpDocument::pushGaps(made->copy.get());
        made->split = WpDocument::splitParagraphs(made->copy.get());
        made->snapshot.reset();
        // The paragraphs keep the fonts they were shaped with, which are this
        // thread's and end with it: they take the GUI thread's when painted.
        for (QTextBlock b = made->copy->begin(); b.isValid(); b = b.next())
            if (b.layout())
                b.layout()->setFont(b.layout()->font());
        made->copy->moveToThread(gui);
    });
    made->snapshot->moveToThread(m_maker);
    // A run's end is taken once: by waitForPages, or here (a later run is not this one's).
    connect(m_maker, &QThread::finished, this, [this, maker = ++m_makerRun] {
        if (maker == m_makerRun)
            madeInBackground();
    });
    m_made = made;
    m_making = true;
    m_maker->start();
}

void TxPageLayout::waitForPages()
{
    if (!m_maker)
        return;
    m_maker->wait();
    madeInBackground();
}

const QTextDocument* TxPageLayout::pagesNow()
{
    // A change made after the running snapshot was taken, or none taken yet.
    const bool changedSince = m_makeAgain || m_timer.isActive();
    m_makeAgain = false;
    waitForPages();
    if (changedSince)
        repaginate();
    return printCopy();
}

// The copy is shown only if the document is still the snapshot it was made
// from: else what was typed since would vanish from the page.
void TxPageLayout::madeInBackground()
{
    if (!m_maker)
        return;
    m_maker->wait();
    delete m_maker;
    m_maker = nullptr;
    m_making = false;
    const std::shared_ptr<Made> made = std::move(m_made);
    if (made && made->copy && made->edits == m_edits && made->page == m_page && m_copy && !m_dirty)
        takeCopy(std::move(made->copy), made->pages, &made->gaps, &made->split);
    if (m_makeAgain) {
        m_makeAgain = false;
        repaginateInBackground();
    }
}

const QTextDocument* TxPageLayout::printCopy() const
{
    return ensureCopy() ? m_copy.get() : nullptr;
}

void TxPageLayout::changed(int pagesBefore, qreal from)
{
    if (pagesBefore != m_pages)
        emit pageCountChanged(m_pages);
    emit documentSizeChanged(documentSize());
    emit update(QRectF(0., std::max<qreal>(0.0, from - PageGap), 1000000000., 1000000000.));
}

void TxPageLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    if (m_building)
        return;
    // A new page size or layout lays the same text out again: the copy has its own page.
    const int count = document()->characterCount();
    if (!m_dirty && m_copy && from == 0 && charsRemoved == 0 && charsAdded == count && m_copy->characterCount() == count)
        return;
    ++m_edits;
    if (m_dirty || !m_copy) {
        m_dirty = true;
        emit update(QRectF(0., 0., 1000000000., 1000000000.));
        return;
    }
    const int before = m_pages;
    // An edit inside one paragraph that leaves its box in the copy as it was,
    // showing text before and after, moves nothing else on the pages.
    const QTextBlock block = document()->findBlock(from);
    const int blocks = m_copy->blockCount();
    const auto boxOf = [this](int position) {
        const QTextBlock copied = m_copy->findBlock(position);
        const bool shows = copied.text().trimmed().size() > 0;
        return std::make_pair(shows ? m_copy->documentLayout()->blockBoundingRect(copied) : QRectF(),
                              copied.layout() ? copied.layout()->lineCount() : -1);
    };
    const bool inOne = block.isValid() && from + charsAdded < block.position() + block.length()
        && from + charsRemoved < m_copy->findBlock(from).position() + m_copy->findBlock(from).length();
    const auto boxBefore = inOne ? boxOf(from) : std::make_pair(QRectF(), -1);
    if (!mirrorEdit(from, charsRemoved, charsAdded)) {
        m_dirty = true;
        m_timer.stop();
        emit update(QRectF(0., 0., 1000000000., 1000000000.));
        return;
    }
    if (boxBefore.first.isValid() && m_copy->blockCount() == blocks && boxOf(from) == boxBefore) {
        mirrorBlock(block, m_copy->findBlock(from));
        for (int& position : m_split)
            if (position > from)
                position += charsAdded - charsRemoved;
    } else {
        m_pages = WpDocument::printedPages(m_copy.get());
        m_gapsValid = false;
        if (!mirrorLines()) {
            m_dirty = true;
            emit update(QRectF(0., 0., 1000000000., 1000000000.));
            return;
        }
    }
    // What the edit moved: from its paragraph down.
    const QRectF edited = blockBoundingRect(block);
    changed(before, edited.isValid() ? edited.top() : 0.0);
    m_timer.start();
}

bool TxPageLayout::mirrorEdit(int from, int removed, int added)
{
    const QTextDocument* doc = document();
    const int count = doc->characterCount();
    constexpr int Longest = 4000;
    if (m_copy->characterCount() != count - added + removed || removed > Longest || added > Longest || from < 0)
        return false;
    for (int i = from; i < from + removed; ++i)
        if (isStructural(m_copy->characterAt(i)))
            return false;
    bool sameText = removed == added;
    for (int i = from; i < from + added; ++i) {
        const QChar c = doc->characterAt(i);
        if (isStructural(c))
            return false;
        sameText = sameText && c == m_copy->characterAt(i);
    }
    QTextCursor cursor(m_copy.get());
    if (sameText) {
        // A change of format: the characters take the document's.
        bool carried = false;
        for (int i = from; i < from + added; ++i) {
            if (doc->characterAt(i) == QChar::ParagraphSeparator)
                continue;
            const std::optional<QTextCharFormat> f = copiedFormat(WpDocument::charFormatAt(doc, i));
            if (!f)
                return false;
            if (WpDocument::charFormatAt(m_copy.get(), i) == *f)
                continue;
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            cursor.setCharFormat(*f);
            carried = true;
        }
        // A change no character nor composed text shows is the paragraph's
        // own (its alignment, indents, spacing, list): a new copy shows it.
        return mirrorPreedit(from, added) || carried;
    }
    cursor.setPosition(from);
    cursor.setPosition(from + removed, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    QString run;
    QTextCharFormat runFormat;
    const auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, runFormat);
        run.clear();
    };
    for (int i = from; i < from + added; ++i) {
        const QChar c = doc->characterAt(i);
        if (c == QChar::ParagraphSeparator) {
            // A new paragraph takes the one it was split from, as Return makes
            // it, if the document's does: one given a format of its own, or
            // split from a paragraph the copy starts a page with, takes a new copy.
            const QTextBlock made = doc->findBlock(i + 1);
            const QTextBlock split = made.previous();
            const std::optional<QTextCharFormat> f = copiedFormat(made.charFormat());
            const bool copyBreaks = cursor.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            const bool docBreaks = split.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            if (!f || made.blockFormatIndex() != split.blockFormatIndex() || made.textList() != split.textList()
                || copyBreaks != docBreaks)
                return false;
            flush();
            cursor.insertBlock(cursor.blockFormat(), *f);
            continue;
        }
        const std::optional<QTextCharFormat> f = copiedFormat(WpDocument::charFormatAt(doc, i));
        if (!f)
            return false;
        if (!run.isEmpty() && *f != runFormat)
            flush();
        runFormat = *f;
        run += c;
    }
    flush();
    return m_copy->characterCount() == count;
}

// Text an input method is composing stands in the document's paragraph, not
// in its text: the copy's paragraph shows it too.
bool TxPageLayout::mirrorPreedit(int from, int length)
{
    bool changed = false;
    const QTextDocument* doc = document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= from + length; b = b.next()) {
        const QTextBlock copied = m_copy->findBlock(b.position());
        if (!b.layout() || !copied.isValid() || !copied.layout())
            continue;
        const int position = b.layout()->preeditAreaPosition();
        const QString text = b.layout()->preeditAreaText();
        if (copied.layout()->preeditAreaText() != text || (!text.isEmpty() && copied.layout()->preeditAreaPosition() != position)) {
            copied.layout()->setPreeditArea(text.isEmpty() ? -1 : position, text);
            // The paragraph's lines are dropped with it: laid out again now, or
            // it would show nothing until the copy's next edit.
            m_copy->markContentsDirty(copied.position(), copied.length());
            changed = true;
        }
    }
    return changed;
}

bool TxPageLayout::carryPreedit()
{
    bool carried = false;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (b.layout() && !b.layout()->preeditAreaText().isEmpty())
            carried = mirrorPreedit(b.position(), 0) || carried;
    return carried;
}

// ---------------------------------------------------------------- the document's lines

TxPageLayout::CopyBox TxPageLayout::copyBox(const QTextBlock& copied) const
{
    CopyBox box;
    box.rect = m_copy->documentLayout()->blockBoundingRect(copied);
    // The empty paragraph after a document's last table, which Qt lays out of
    // sight (the copy's table makes room for its line): it stands at the
    // margin, under the table, where typed text goes.
    if (copied != m_copy->lastBlock() || copied.length() != 1 || !copied.layout() || copied.layout()->lineCount() == 0)
        return box;
    for (QTextFrame* child : m_copy->rootFrame()->childFrames()) {
        if (child->lastPosition() != copied.position() - 1 || !qobject_cast<QTextTable*>(child))
            continue;
        const QRectF table = m_copy->documentLayout()->frameBoundingRect(child);
        const QTextLine line = copied.layout()->lineAt(0);
        const qreal left = m_copy->rootFrame()->frameFormat().leftMargin() / m_scale;
        box.rect = QRectF(left, table.bottom() - line.height(), box.rect.width(), line.height());
        box.lineShift = QPointF(-line.x(), -line.y());
        box.outOfSight = true;
    }
    return box;
}

bool TxPageLayout::mirrorLines()
{
    const QTextDocument* doc = document();
    QTextBlock copied = m_copy->begin();
    for (QTextBlock b = doc->begin(); b.isValid() && copied.isValid(); b = b.next(), copied = copied.next()) {
        if (b.position() != copied.position())
            return false;
        mirrorBlock(b, copied);
    }
    return true;
}

// The document's paragraph gets the copy's lines, where the view shows them
// (measured from the paragraph's box): the same breaks, the same places.
void TxPageLayout::mirrorBlock(const QTextBlock& block, const QTextBlock& copied)
{
    QTextLayout* tl = block.layout();
    const QTextLayout* ctl = copied.layout();
    if (!tl || !ctl || !block.isVisible())
        return;
    const CopyBox box = copyBox(copied);
    const QPointF origin = box.rect.topLeft() + box.lineShift;
    const qreal top = viewY(box.rect.top());
    const int lines = ctl->lineCount();
    bool same = tl->lineCount() == lines;
    for (int i = 0; same && i < lines; ++i) {
        const QTextLine line = tl->lineAt(i);
        const QTextLine model = ctl->lineAt(i);
        same = line.textStart() == model.textStart() && line.textLength() == model.textLength()
            && std::abs(line.y() - (viewY(origin.y() + model.y()) - top)) < 0.01
            && std::abs(line.x() - model.x() * m_scale) < 0.01;
    }
    if (same)
        return;
    QTextOption option = document()->defaultTextOption();
    const QTextBlockFormat bf = block.blockFormat();
    option.setAlignment(bf.alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl->setTextOption(option);
    tl->beginLayout();
    for (int i = 0; i < lines; ++i) {
        const QTextLine model = ctl->lineAt(i);
        QTextLine line = tl->createLine();
        if (!line.isValid())
            break;
        // Qt fills a line with so many glyph places, not characters (a tab,
        // a space, a ligature count otherwise), and within a width: the
        // fewest places that take the copy's characters, in a width that
        // holds them (the document's fonts, set for the screen, run a little
        // wider than the copy's).
        const int wanted = model.textLength();
        qreal width = model.width() * m_scale;
        const auto fill = [&](int columns) {
            line.setNumColumns(columns, width);
            return line.textLength();
        };
        const int most = 2 * wanted + 16;
        for (int tries = 0; tries < 4 && fill(most) < wanted; ++tries)
            width *= 1.25;
        int low = 0;
        int high = most;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (fill(middle) < wanted)
                low = middle + 1;
            else
                high = middle;
        }
        fill(low);
        line.setPosition(QPointF(model.x() * m_scale, viewY(origin.y() + model.y()) - top));
    }
    tl->endLayout();
}

// ---------------------------------------------------------------- geometry

QSizeF TxPageLayout::pageSize() const
{
    if (!ensureCopy())
        return QSizeF(WpDocument::twipsToUnits(m_page.width), WpDocument::twipsToUnits(m_page.height));
    return QSizeF(m_copy->pageSize().width() * m_scale, m_copyPage * m_scale);
}

qreal TxPageLayout::pagePitch() const
{
    return pageSize().height() + PageGap;
}

int TxPageLayout::pageAt(qreal y) const
{
    return std::max(0, int(std::floor(y / pagePitch())));
}

qreal TxPageLayout::viewY(qreal copyY) const
{
    const int page = std::max(0, int(std::floor(copyY / m_copyPage)));
    return copyY * m_scale + page * PageGap;
}

QPointF TxPageLayout::toView(const QPointF& copyPoint) const
{
    return QPointF(copyPoint.x() * m_scale, viewY(copyPoint.y()));
}

QRectF TxPageLayout::toView(const QRectF& copyRect) const
{
    const qreal top = viewY(copyRect.top());
    const qreal bottom = viewY(std::max(copyRect.top(), copyRect.bottom() - 1.0)) + m_scale;
    return QRectF(copyRect.left() * m_scale, top, copyRect.width() * m_scale, std::max<qreal>(0.0, bottom - top));
}

// A point in the grey between two pages stands for the nearer page's edge.
QPointF TxPageLayout::toCopy(const QPointF& viewPoint) const
{
    const qreal pitch = pagePitch();
    const qreal height = m_copyPage * m_scale;
    int page = std::max(0, int(std::floor(viewPoint.y() / pitch)));
    qreal within = std::max<qreal>(0.0, viewPoint.y() - page * pitch);
    if (within >= height) {
        if (within - height > PageGap / 2.0) {
            ++page;
            within = 0;
        } else {
            within = height - m_scale;
        }
    }
    return QPointF(viewPoint.x() / m_scale, page * m_copyPage + within / m_scale);
}

int TxPageLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (!ensureCopy())
        return -1;
    const int position = m_copy->documentLayout()->hitTest(toCopy(point), accuracy);
    return std::min(position, document()->characterCount() - 1);
}

int TxPageLayout::pageCount() const
{
    ensureCopy();
    return m_pages;
}

QSizeF TxPageLayout::documentSize() const
{
    const QSizeF page = pageSize();
    return QSizeF(page.width(), m_pages * (page.height() + PageGap) - PageGap);
}

QRectF TxPageLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!ensureCopy() || !block.isValid() || block.document() != document())
        return QRectF();
    const QTextBlock copied = m_copy->findBlock(block.position());
    if (!copied.isValid() || copied.position() != block.position())
        return QRectF();
    return toView(copyBox(copied).rect);
}

QRectF TxPageLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (!ensureCopy())
        return QRectF();
    if (!frame || frame == document()->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    QTextCursor at(m_copy.get());
    at.setPosition(std::min(frame->firstPosition(), m_copy->characterCount() - 1));
    for (QTextFrame* copied = at.currentFrame(); copied; copied = copied->parentFrame())
        if (copied->firstPosition() == frame->firstPosition() && copied->lastPosition() == frame->lastPosition())
            return toView(m_copy->documentLayout()->frameBoundingRect(copied));
    return QRectF();
}

QRectF TxPageLayout::characterRect(int position) const
{
    if (!ensureCopy())
        return QRectF();
    const QTextBlock copied = m_copy->findBlock(position);
    if (!copied.isValid() || !copied.layout())
        return QRectF();
    const int inBlock = position - copied.position();
    const QTextLine line = copied.layout()->lineForTextPosition(inBlock);
    if (!line.isValid())
        return QRectF();
    const CopyBox box = copyBox(copied);
    const QPointF origin = box.rect.topLeft() + box.lineShift;
    const qreal left = line.cursorToX(inBlock);
    const qreal right = inBlock < copied.length() - 1 ? line.cursorToX(inBlock + 1) : left;
    const QPointF topLeft = toView(QPointF(origin.x() + left, origin.y() + line.y()));
    return QRectF(topLeft, QSizeF((right - left) * m_scale, line.height() * m_scale));
}

qreal TxPageLayout::characterBaseline(int position) const
{
    if (!ensureCopy())
        return 0;
    const QTextBlock copied = m_copy->findBlock(position);
    if (!copied.isValid() || !copied.layout())
        return 0;
    const QTextLine line = copied.layout()->lineForTextPosition(position - copied.position());
    return line.isValid() ? line.ascent() * m_scale : 0;
}

// ---------------------------------------------------------------- painting

void TxPageLayout::draw(QPainter* painter, const PaintContext& context)
{
    if (!ensureCopy())
        return;
    const QSizeF page = pageSize();
    const qreal pitch = page.height() + PageGap;
    const QRectF all(QPointF(0, 0), documentSize());
    const QRectF clip = context.clip.isValid() ? context.clip : all;
    painter->fillRect(clip, context.palette.window());
    if (!m_gapsValid) {
        m_gaps = WpDocument::pushGaps(m_copy.get());
        m_split = WpDocument::splitParagraphs(m_copy.get());
        m_gapsValid = true;
    }
    PaintContext onCopy;
    onCopy.cursorPosition = context.cursorPosition;
    onCopy.selections = context.selections;
    // A caret Qt would paint out of sight is painted where the view shows its paragraph.
    QRectF caret;
    if (context.cursorPosition >= 0 && copyBox(m_copy->findBlock(context.cursorPosition)).outOfSight) {
        caret = characterRect(context.cursorPosition);
        caret.setWidth(1);
        onCopy.cursorPosition = -1;
    }
    const int first = std::max(0, int(std::floor(clip.top() / pitch)));
    const int last = std::min(m_pages - 1, int(std::floor(clip.bottom() / pitch)));
    for (int k = first; k <= last; ++k) {
        const QRectF sheet(0, k * pitch, page.width(), page.height());
        painter->fillRect(sheet, Qt::white);
        painter->save();
        painter->setClipRect(sheet.intersected(clip), Qt::IntersectClip);
        painter->translate(0, k * pitch);
        painter->scale(m_scale, m_scale);
        WpDocument::paintPage(m_copy.get(), painter, k, m_gaps, m_split, onCopy);
        painter->restore();
    }
    if (caret.isValid())
        painter->fillRect(caret, context.palette.text());
}
