#pragma once

#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QRegion>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

class QThread;

// The page view's layout of the word processor's document: the pages of the
// document's print copy, the one the PDF and the printer get, one under the
// other with a gap between them. The document itself is not touched (its
// text, formats and undo history stay as they are): the view paints the
// copy, whose character positions are the document's, and gives each of the
// document's paragraphs the copy's lines, so that the caret, a selection and
// a click stand where the copy shows the text.
//
// Text typed into a paragraph (or composed there by an input method, or
// characters of it given another format, a word made bold, or the paragraph
// aligned or indented anew, or a cell's last spaced anew below) is laid out
// at once in a layout of that paragraph alone, on the copy's lines (or as
// its new indents set them), and painted in its place: Qt lays a paginated copy out again from the edited
// table to its end for one letter. Return splitting it, or paragraphs pasted
// into it, give the document paragraphs the copy has not: they are laid out
// alone one under the other in its place, each of its own format, spaced as
// the copy spaces paragraphs; Backspace or Delete joining two of the copy's
// paragraphs lays the one they make out alone in the place of both.
// When the paragraph gains or loses lines, what follows it on its page (the
// rest of its cell, the rows under its row) is painted moved by as much, as
// long as nothing would cross the page's foot or come back from the next
// page; where something would, the pages from it on wait: out of sight, the
// copy takes the typed text as soon as anything there is painted, pointed at
// or measured; in sight, what waits is shown as it stood, moved down (into
// the page's margin if need be), until the pages made again after the edit
// take its place. Any other edit, or text that would move
// what is on other pages, is carried into the copy at once as the same edit,
// paragraphs aligned or indented anew too (the copy keeps, with each
// paragraph, the document's format it was made from, to tell what changed);
// any other change of a paragraph's own format (a space a cell takes, a
// list), or a new paragraph the copy cannot take as it is, makes the copy
// again at once, as any edit of a document holding a frame floated beside
// the text does (Qt places floats by the order it lays the text out in), or
// of a table whose columns take the width of their text (only a copy made
// afresh shares the width among them as the print does), but for text laid
// out alone there (beside a float, only text that keeps its lines): the
// pages made again set the columns or the float. After each edit that
// moves lines (any but letters that leave their paragraph's lines as they
// were, and a blank paragraph blank; any beside a float or in a table sized
// by its text),
// once the view has painted it, the copy is made again with its page breaks
// and keep rules off the GUI thread, from a snapshot of the document: no
// pause in typing is waited for, and a heading a line left alone at its
// page's foot goes overleaf as soon as the copy is made. It is taken only if
// nothing was typed meanwhile, and with the text an input method is composing.
class TxPageLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    // Pixels of grey between two pages.
    static constexpr int PageGap = 10;

    explicit TxPageLayout(QTextDocument* doc);
    ~TxPageLayout() override;

    void setPage(const WpDocument::PageSetup& page);
    WpDocument::PageSetup page() const { return m_page; }

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // The size of a page on screen and the distance from one page's top to the next's.
    QSizeF pageSize() const;
    qreal pagePitch() const;
    // The page (from 0) a height of the view stands on.
    int pageAt(qreal y) const;
    // Where the character at a position stands, as the pages show it: its
    // left edge, its line's top and height, and its width.
    QRectF characterRect(int position) const;
    // The distance from that line's top to its baseline.
    qreal characterBaseline(int position) const;
    // The copy the pages show, laid out now.
    const QTextDocument* printCopy() const;
    // Whether a paragraph typed into is shown from a layout of its own.
    bool showsTypedParagraph() const { return m_typed != nullptr; }
    // Where the pages wait for the typed paragraph's lines (a document
    // position): from there on they are laid out again when next needed; -1
    // when nothing waits.
    int pagesWaitFrom() const;
    // The part of the view in sight (the view tells it as it paints): what
    // waits stands under it.
    void setInSight(const QRectF& rect) { m_inSight = rect; }
    // Whether a change waits to be paginated again.
    bool repaginationPending() const { return m_wanted || m_making; }
    // Whether each edit starts the pages being made again off the GUI thread
    // (the default). Off, an edit stays in the layout it was shown in until
    // the pages are asked for: a test sees what a keystroke alone shows.
    void setMakingAfterEdits(bool on) { m_makeAfterEdits = on; }
    // Makes the pages again now.
    void repaginate();
    // While held, a change waits and nothing makes the pages: a control sets
    // its wrap and page one after the other, and the pages are made once,
    // at the release, if something changed.
    void holdPages(bool hold);
    // Starts making the pages again off the GUI thread, as an edit does.
    void repaginateInBackground();
    // Waits for the pages being made off the GUI thread and shows them.
    void waitForPages();
    // The copy as the document stands now: the pages are made at once when a
    // change waits for them (to print or count them).
    const QTextDocument* pagesNow();

signals:
    // Around the pages made off the GUI thread taking the place of those
    // shown: what a line typed moved overleaf may take the caret with it.
    void pagesAboutToBeMadeAgain();
    void pagesMadeAgain();

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    bool event(QEvent* e) override;

private:
    bool ensureCopy() const;
    // An edit waits for the pages to be made again: they start once what is
    // posted before (the view's paint of the edit) is done.
    void wantPages();
    // The paragraph typed into and shown from its own layout (the copy holds
    // its text as it was), and the place of a document position in the copy and back.
    struct Typed;
    // What the typed paragraph moves on its page when it gains or loses lines.
    struct Moves;
    std::shared_ptr<const Moves> movesOf(const Typed& typed) const;
    // Of each kind of place lines stand in, the lowest line foot Qt set on a
    // page, from the page's top: of a copy, and of the one shown (worked out
    // with it off the GUI thread, or when first asked after a change).
    using Deepest = std::map<std::pair<const void*, qreal>, qreal>;
    static Deepest deepestLinesOf(const QTextDocument* copy);
    const Deepest& deepestLines() const;
    bool moveFollowing(Typed& typed) const;
    // How far the pages show a point of the copy moved down by the typed
    // paragraph's lines, and the copy's point a point of the pages shows.
    qreal movedBy(const QPointF& copyPoint) const;
    QPointF unmoved(const QPointF& point) const;
    void paintMoved(QPainter* painter, int page, const PaintContext& onCopy) const;
    bool typedInto(int from, int removed, int added);
    void carryTyped();
    // The copy takes the typed text if the pages wait for it from a copy
    // position, or a height of the pages, at or before the one given.
    void settleFrom(int copyPosition) const;
    void settleBelow(qreal copyY) const;
    int typedShift() const;
    int toCopyPosition(int position) const;
    int toDocumentPosition(int copyPosition) const;
    void paintTyped(QPainter* painter, int page, const PaintContext& context, bool caret) const;
    // A paragraph's box in the copy and what its lines are moved by there.
    struct CopyBox {
        QRectF rect;
        QPointF lineShift;
        bool outOfSight = false;
    };
    CopyBox copyBox(const QTextBlock& copied) const;
    static CopyBox boxIn(const QTextDocument* copy, const QTextBlock& copied);
    // The box of every paragraph of a copy from one on, in order.
    static std::vector<CopyBox> boxesOf(const QTextDocument* copy, const QTextBlock& first);
    void rebuild();
    // Carries a change of the document into the copy; false when only a new
    // copy can show it.
    bool mirrorEdit(int from, int removed, int added);
    // The copy's paragraphs in a range take the document's alignment, indents
    // and line height where that is all of their own format that changed: 1
    // when some did, 0 when none changed, -1 when another change of it (or
    // one not known) needs a new copy.
    int carryParagraphFormats(int from, int length);
    // False when it changed nothing.
    bool mirrorPreedit(int from, int length);
    bool giveComposed(const QTextBlock& copied, const QTextLayout& from);
    // Gives a new copy the text the input method is composing; false when there is none.
    bool carryPreedit();
    // Shows a copy made (here or off the GUI thread).
    // With what painting its pages needs, when that was worked out with it.
    void takeCopy(std::unique_ptr<QTextDocument> copy, int pages, const QRegion* gaps, std::vector<int>* split,
                  const std::vector<CopyBox>* boxes, Deepest* deepest);
    void madeInBackground();
    // Gives the document's paragraphs the copy's lines where they changed.
    // All paragraphs, with their boxes when they were worked out with the copy;
    // else those from a position on.
    bool mirrorLines(const std::vector<CopyBox>* boxes = nullptr, int from = 0);
    void mirrorBlock(const QTextBlock& block, const QTextBlock& copied);
    void mirrorLayout(const QTextBlock& block, const QTextLayout& model, QPointF origin, qreal top);
    // Tells the view the size and what to paint again (from a height down).
    void changed(int pagesBefore, qreal from = 0.0);

    qreal viewY(qreal copyY) const;
    // Where the pages show a point or box of the copy: `moved` when it may
    // stand under the typed paragraph's lines (not when it is one of them).
    QPointF toView(const QPointF& copyPoint, bool moved = true) const;
    QPointF toCopy(const QPointF& viewPoint) const;
    QRectF toView(const QRectF& copyRect, bool moved = true) const;

    WpDocument::PageSetup m_page;
    std::unique_ptr<QTextDocument> m_copy;
    bool m_dirty = true;
    bool m_building = false;
    bool m_held = false;
    // What painting the pages needs of the copy's layout, for all of them at once.
    void ensureGaps() const;
    mutable QRegion m_gaps;
    mutable std::vector<int> m_split;
    mutable bool m_gapsValid = false;
    mutable Deepest m_deepest;  // valid with the gaps
    qreal m_scale = 1;          // screen units per copy unit
    qreal m_copyPage = 1;       // a page's height in copy units
    int m_pages = 1;
    // An edit came after the last snapshot was taken; making it is posted.
    bool m_wanted = false;
    // An edit that moves lines came after the copy shown was made.
    bool m_unsettled = false;
    bool m_makePosted = false;
    bool m_makeAfterEdits = true;
    // The changes of the document, counted: a copy made from a snapshot is
    // taken only if none came after the snapshot.
    std::atomic<quint64> m_edits = 0;
    struct Snapshot;
    struct Made;
    std::shared_ptr<Made> m_made;
    QThread* m_maker = nullptr;
    QObject* m_makerHome = nullptr;   // lives in m_maker: what it is asked to do runs there
    // Makes a copy from its snapshot, on the maker's thread.
    static void make(const std::shared_ptr<Made>& made, QThread* gui);
    quint64 m_makerRun = 0;
    bool m_making = false;
    bool m_makeAgain = false;
    std::unique_ptr<Typed> m_typed;
    std::unique_ptr<QTextDocument> m_positions;
    QRectF m_painted;   // of the view, last painted
    QRectF m_inSight;
    // A paragraph of the copy that a layout of its own does not lay out as the copy does.
    int m_refusedAt = -1;
};
