#include "wordproc/GTxText.h"
#include "wordproc/TxPageLayout.h"
#include "wordproc/TxTextControl.h"

#include "TestPaths.h"
#include "PixelsApart.h"
#include "ProgramOutput.h"
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/PdfWriter.h"
#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

// The page view shows the pages of the print copy (the PDF's): the same lines,
// the same page breaks, as many pages, without touching the document.

namespace {

QString readTestFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromLatin1(f.readAll());
}

// A paragraph of the test documents: its text, and whether it is a heading
// kept with the next or a paragraph kept whole.
QString keptParagraph(const QString& text, const char* controls = "")
{
    return QStringLiteral("\\pard %1 %2\\par ").arg(QString::fromLatin1(controls), text);
}

QString shopText(int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("Responsable de almacén y de la atención al cliente en la tienda %1. ").arg(i);
    return text;
}

// Headings kept with their text, paragraphs kept whole, and a last page with
// a line or two: what the keep rules and the closer setting act on.
QString keptPagesDocument()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 ");
    for (int s = 0; s < 9; ++s) {
        rtf += keptParagraph(QStringLiteral("\\b Experiencia %1\\b0").arg(s), "\\keepn");
        rtf += keptParagraph(shopText(3 + s % 3), "\\keep");
        rtf += keptParagraph(shopText(2));
    }
    rtf += keptParagraph(QStringLiteral("Referencias a petición."));
    return rtf + QStringLiteral("}");
}

// Bullets set off by a tab, centred and right-aligned lines: lines whose
// characters Qt counts otherwise than one place each, in fonts the screen
// sets wider than the print.
QString bulletsDocument()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs19 ");
    for (int s = 0; s < 14; ++s) {
        rtf += keptParagraph(QStringLiteral("\\b Logros %1\\b0").arg(s), "\\qc\\keepn");
        for (int i = 0; i < 4; ++i)
            rtf += keptParagraph(QStringLiteral("\\bullet\\tab Puesta en marcha de una l\\'ednea de soldadura en la planta "
                                                "del grupo en Curitiba, Brasil (tres meses, 20%1), con \\'e9xito.")
                                     .arg(i),
                                 "\\fi-284\\li284\\tx284");
        rtf += keptParagraph(QStringLiteral("Zaragoza, 2024"), "\\qr");
    }
    return rtf + QStringLiteral("}");
}

// A table of entries: a date beside a cell of text in boxes or on a shade
// (the date's cell too, when told), rows that grow with their rules or shades;
// forty of them, or as many as told.
QString entriesDocument(bool shaded, bool dateToo = false, int rows = 40)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl;\\red120\\green150\\blue190;}"
                                 "\\f0\\fs20 ");
    const QString look = shaded ? QStringLiteral("\\clcbpat1")
                                : QStringLiteral("\\clbrdrt\\brdrs\\brdrw15\\clbrdrl\\brdrs\\brdrw15"
                                                 "\\clbrdrb\\brdrs\\brdrw15\\clbrdrr\\brdrs\\brdrw15");
    for (int r = 0; r < rows; ++r)
        rtf += QStringLiteral("\\trowd\\trgaph108%4\\cellx1800%1\\cellx9000\\pard\\intbl 20%2\\cell\\pard\\intbl %3\\par Zaragoza\\cell\\row ")
                   .arg(look)
                   .arg(10 + r)
                   .arg(shopText(2 + r % 2))
                   .arg(dateToo ? look : QString());
    return rtf + QStringLiteral("\\pard Fin\\par}");
}

// Paragraphs with space over and under them, a first line set in, at one and
// a half lines: what Return sets apart.
QString spacedDocument()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs22 ");
    for (int i = 0; i < 24; ++i)
        rtf += keptParagraph(shopText(1 + i % 3), "\\sb120\\sa200\\fi360\\sl360\\slmult1");
    return rtf + QStringLiteral("}");
}

// A picture saved in a folder: its file (empty if it could not be saved).
QString bluePicture(const QTemporaryDir& folder)
{
    const QString file = folder.filePath(QStringLiteral("foto.png"));
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    return image.save(file) ? file : QString();
}

struct PagedControl {
    TxTextControl tx;
    explicit PagedControl(const QString& rtf, bool show = true)
    {
        GTxText::initText(&tx);
        tx.resize(900, 700);
        tx.load(rtf, ETextFormat::Rtf, false);
        if (show)
            tx.show();
        QApplication::processEvents();
        // The pages are made again when a test asks: it sees what an edit
        // alone shows, whenever its events run.
        if (layout())
            layout()->setMakingAfterEdits(false);
    }
    TxPageLayout* layout() const { return tx.pageLayout(); }
};

// Each paragraph's lines as the view has them: where each starts in the text
// and the page it stands on.
struct LineOnPage {
    int start = 0;
    int page = 0;
    bool operator==(const LineOnPage&) const = default;
};

void PrintTo(const LineOnPage& line, std::ostream* os)
{
    *os << line.start << " on page " << line.page + 1;
}

std::vector<LineOnPage> linesInView(const TxTextControl& tx)
{
    std::vector<LineOnPage> out;
    QAbstractTextDocumentLayout* layout = tx.document()->documentLayout();
    for (QTextBlock b = tx.document()->begin(); b.isValid(); b = b.next()) {
        const QPointF origin = layout->blockBoundingRect(b).topLeft();
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            out.push_back({b.position() + line.textStart(), tx.pageViewPageAt(origin.y() + line.y() + 1)});
        }
    }
    return out;
}

std::vector<LineOnPage> linesPrinted(const QTextDocument* copy)
{
    std::vector<LineOnPage> out;
    const qreal height = copy->pageSize().height();
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        const qreal top = copy->documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            out.push_back({b.position() + line.textStart(), int((top + line.y() + 1) / height)});
        }
    }
    return out;
}

// Rows of a narrow date column whose words are longer than it is wide (the
// pages break them where their fonts end a line, not at a space), beside a
// cell of many tabs.
QString narrowCellsDocument()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}{\\f1 Wingdings;}}\\f0\\fs20 ");
    for (int i = 0; i < 24; ++i)
        rtf += QStringLiteral("\\trowd\\trgaph70\\cellx1800\\cellx8504 \\pard\\plain\\intbl\\f0\\fs36\\b "
                              "nnnnn\\'e9nn\\'b7Mar\\'eda Jos\\'e9 Ib\\'e1\\'f1ez \\u321?ukasiewicz %1\\cell "
                              "\\pard\\plain\\intbl\\f0\\fs20 {\\f1\\u9670?}\\tab  n\\tab n\\tab {\\f1\\u9670?}\\tab \\'e9\\tab n\\tab nnnn{\\f1\\u10146?\\u8982?}\\tab nnnn\\'e9n nnnnnn nnnn \\'e9{\\f1\\u9670?}\\tab nnn\\tab n\\cell\\row ")
                   .arg(i);
    return rtf + QStringLiteral("\\pard\\plain\\f0\\fs20 Fin.\\par}");
}

} // namespace

TEST(PageView, ShowsThePrintedLinesAndPages)
{
    struct Case {
        const char* name;
        QString rtf;
    };
    const Case cases[] = {
        {"kept headings and paragraphs, short last page", keptPagesDocument()},
        {"three-page résumé", readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"))},
        {"bullets after tabs, centred and right-aligned lines", bulletsDocument()},
        {"words longer than a narrow cell, and tabs past its stops", narrowCellsDocument()},
    };
    for (const Case& c : cases) {
        PagedControl s(c.rtf);
        ASSERT_NE(s.layout(), nullptr) << c.name;
        const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(s.tx.document(), s.tx.page());
        const int printed = WpDocument::printedPages(copy.get());
        EXPECT_GE(printed, 2) << c.name;
        EXPECT_EQ(s.layout()->pageCount(), printed) << c.name;
        EXPECT_EQ(s.tx.pageCount(), printed) << c.name;
        const std::vector<LineOnPage> view = linesInView(s.tx);
        const std::vector<LineOnPage> print = linesPrinted(copy.get());
        ASSERT_EQ(view.size(), print.size()) << c.name;
        for (size_t i = 0; i < view.size(); ++i) {
            EXPECT_EQ(view[i].start, print[i].start) << c.name << " line " << i;
            EXPECT_EQ(view[i].page, print[i].page) << c.name << " line " << i;
        }
        // Pages one under the other with a gap: the view is as tall as the pages.
        const QSizeF page = s.layout()->pageSize();
        EXPECT_NEAR(s.layout()->documentSize().height(), printed * page.height() + (printed - 1) * TxPageLayout::PageGap, 1.0)
            << c.name;
    }
}

TEST(PageView, LeavesTheDocumentAndItsUndoHistoryAlone)
{
    const QString rtf = keptPagesDocument();
    PagedControl paged(rtf);
    PagedControl normal(rtf, false);
    normal.tx.setViewMode(TxTextControl::NormalView);
    normal.tx.show();
    ASSERT_NE(paged.layout(), nullptr);
    EXPECT_EQ(normal.layout(), nullptr);
    EXPECT_EQ(paged.tx.save(ETextFormat::Rtf), normal.tx.save(ETextFormat::Rtf));
    EXPECT_EQ(paged.tx.document()->availableUndoSteps(), normal.tx.document()->availableUndoSteps());
    // The same typing in both views: the same text, formats and undo steps.
    for (PagedControl* s : {&paged, &normal}) {
        QTextCursor c(s->tx.document());
        c.setPosition(s->tx.document()->characterCount() / 2);
        s->tx.setTextCursor(c);
        s->tx.setFocus();
        QTest::keyClicks(&s->tx, QStringLiteral("hola "));
        QTest::keyClick(&s->tx, Qt::Key_Return);
        QTest::keyClicks(&s->tx, QStringLiteral("adios"));
        QTest::keyClick(&s->tx, Qt::Key_Backspace);
    }
    paged.layout()->repaginate();
    EXPECT_EQ(paged.tx.save(ETextFormat::Rtf), normal.tx.save(ETextFormat::Rtf));
    EXPECT_EQ(paged.tx.document()->availableUndoSteps(), normal.tx.document()->availableUndoSteps());
    EXPECT_EQ(paged.tx.undoKind(), normal.tx.undoKind());
    paged.tx.undo();
    normal.tx.undo();
    EXPECT_EQ(paged.tx.wholeText(), normal.tx.wholeText());
    // Back to the normal view and again to pages: still nothing changed.
    const QByteArray before = paged.tx.save(ETextFormat::Rtf);
    const int steps = paged.tx.document()->availableUndoSteps();
    paged.tx.document()->setModified(false);
    paged.tx.setViewMode(TxTextControl::NormalView);
    EXPECT_EQ(paged.layout(), nullptr);
    paged.tx.setViewMode(TxTextControl::PageView);
    ASSERT_NE(paged.layout(), nullptr);
    EXPECT_EQ(paged.tx.save(ETextFormat::Rtf), before);
    EXPECT_EQ(paged.tx.document()->availableUndoSteps(), steps);
    EXPECT_FALSE(paged.tx.document()->isModified());
}

// Typed text shows at once where the copy lays it, before the pages are made
// again; once they are, the view is the print copy's again.
TEST(PageView, TypingOnTheSecondPageShowsAtOnceAndRepaginates)
{
    PagedControl s(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")));
    ASSERT_NE(s.layout(), nullptr);
    const QTextDocument* doc = s.tx.document();
    // A place in the middle of a line of the second page.
    int target = -1;
    for (QTextBlock b = doc->begin(); b.isValid() && target < 0; b = b.next()) {
        const QRectF box = doc->documentLayout()->blockBoundingRect(b);
        if (b.length() > 20 && s.tx.pageViewPageAt(box.top() + 1) == 1)
            target = b.position() + 5;
    }
    ASSERT_GE(target, 0);
    QTextCursor c(s.tx.document());
    c.setPosition(target);
    s.tx.setTextCursor(c);
    s.tx.setFocus();
    QTest::keyClicks(&s.tx, QStringLiteral("xyz"));
    // Letters that leave the lines as they were move nothing on the pages.
    EXPECT_FALSE(s.layout()->repaginationPending());
    EXPECT_EQ(s.layout()->printCopy()->toPlainText(), doc->toPlainText());
    // The caret stands after the typed text, on the second page, where the copy has it.
    const QRectF typed = s.layout()->characterRect(target + 3);
    EXPECT_EQ(s.layout()->pageAt(typed.center().y()), 1);
    const QRect caret = s.tx.cursorRect();
    EXPECT_NEAR(caret.center().y() + s.tx.verticalScrollBar()->value(), typed.center().y(), typed.height() / 2);
    s.layout()->repaginate();
    EXPECT_FALSE(s.layout()->repaginationPending());
    const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(doc, s.tx.page());
    EXPECT_EQ(linesInView(s.tx), linesPrinted(copy.get()));
}

// A click on a word of a later page puts the caret there; a drag selects.
TEST(PageView, ClicksAndDragsFindTheTextThePagesShow)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    const QTextDocument* doc = s.tx.document();
    std::vector<int> targets;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.length() > 40) {
            const QRectF box = doc->documentLayout()->blockBoundingRect(b);
            if (s.tx.pageViewPageAt(box.top() + 1) >= 1)
                targets.push_back(b.position() + 30);
        }
    ASSERT_GE(targets.size(), 2u);
    for (const int target : {targets.front(), targets.back()}) {
        const QRectF box = s.layout()->characterRect(target);
        s.tx.verticalScrollBar()->setValue(int(box.top()) - 100);
        const QPoint at(int(box.left() + 1) - s.tx.horizontalScrollBar()->value(),
                        int(box.center().y()) - s.tx.verticalScrollBar()->value());
        QTest::mouseClick(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(s.tx.textCursor().position(), target);
        const QRectF end = s.layout()->characterRect(target + 5);
        const QPoint to(int(end.left() + 1) - s.tx.horizontalScrollBar()->value(),
                        int(end.center().y()) - s.tx.verticalScrollBar()->value());
        QTest::mousePress(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(s.tx.viewport(), to);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), s.tx.viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.tx.viewport(), &move);
        QTest::mouseRelease(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(s.tx.textCursor().selectionStart(), target);
        EXPECT_EQ(s.tx.textCursor().selectionEnd(), target + 5);
    }
}

// What an input method composes shows on the page at once; committed, it is text.
TEST(PageView, ShowsComposedTextWhereItIsTyped)
{
    struct Case {
        const char* name;
        QString rtf;
        bool atCellEnd;  // at the end of a cell's last paragraph, else in a paragraph of the page's own
    };
    const Case cases[] = {
        {"a paragraph of the page", keptPagesDocument(), false},
        {"the end of a cell", entriesDocument(false), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PagedControl s(k.rtf);
        ASSERT_NE(s.layout(), nullptr);
        const QTextDocument* doc = s.tx.document();
        int at = 40;
        if (k.atCellEnd) {
            const QTextBlock b = doc->findBlock(doc->characterCount() / 3);
            at = b.position() + b.length() - 1;
            ASSERT_TRUE(QTextCursor(b).currentTable());
        }
        QTextCursor c(s.tx.document());
        c.setPosition(at);
        s.tx.setTextCursor(c);
        s.tx.setFocus();
        s.tx.ensureCursorVisible();
        // An accent composed, then the letter, as a dead key types it: each
        // shown at once (the caret in the composed text) as the pages laid
        // out with it show it; once with the pages asked for between.
        const QImage before = s.tx.viewport()->grab().toImage();
        for (const bool pagesBetween : {false, true}) {
            SCOPED_TRACE(pagesBetween ? "the pages asked for between" : "one after the other");
            QInputMethodEvent composing(QStringLiteral("\u00b4u"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1)});
            QApplication::sendEvent(&s.tx, &composing);
            const QImage shown = s.tx.viewport()->grab().toImage();
            EXPECT_GT(pixelsApart(shown, before), 0);
            if (pagesBetween) {
                EXPECT_EQ(s.layout()->printCopy()->findBlock(at).layout()->preeditAreaText(), QStringLiteral("\u00b4u"));
                EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), shown), 0);
            }
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u00fa"));
            QApplication::sendEvent(&s.tx, &commit);
            const QImage committed = s.tx.viewport()->grab().toImage();
            EXPECT_TRUE(s.layout()->printCopy()->findBlock(at).layout()->preeditAreaText().isEmpty());
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), committed), 0);
            EXPECT_EQ(doc->toPlainText().mid(at, 1), QStringLiteral("\u00fa"));
            EXPECT_EQ(s.layout()->printCopy()->toPlainText(), doc->toPlainText());
            QTest::keyClick(&s.tx, Qt::Key_Backspace);
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), before), 0);
        }
    }
}

// The empty paragraph after the last table, where a person types to add to
// the end: the caret stands at the margin under the table, in sight.
TEST(PageView, TheLastEmptyParagraphStandsUnderTheTable)
{
    PagedControl s(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")));
    ASSERT_NE(s.layout(), nullptr);
    s.tx.setFocus();
    QTest::keyClick(&s.tx, Qt::Key_End, Qt::ControlModifier);
    const int end = s.tx.textCursor().position();
    ASSERT_EQ(s.tx.document()->findBlock(end).length(), 1);
    const QRectF caret = s.layout()->characterRect(end);
    EXPECT_NEAR(caret.left(), WpDocument::twipsToUnits(s.tx.page().left), 2.0);
    QTextFrame* table = s.tx.document()->rootFrame()->childFrames().last();
    EXPECT_GE(caret.top() + 1, s.layout()->frameBoundingRect(table).bottom() - caret.height());
    const QRect shown = s.tx.cursorRect();
    EXPECT_TRUE(s.tx.viewport()->rect().contains(shown.center())) << shown.y();
    EXPECT_NEAR(shown.top() + s.tx.verticalScrollBar()->value(), caret.top(), 1.0);
    QTest::keyClicks(&s.tx, QStringLiteral("fin"));
    s.layout()->repaginate();
    EXPECT_NEAR(s.layout()->characterRect(end).left(), caret.left(), 2.0);
}


// A picture on the second page: clicked, it is selected, its handles stand
// around it where the page shows it, and a drag of a corner resizes it.
TEST(PageView, PictureHandlesStandWhereThePageShowsThePicture)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    QTemporaryDir folder;
    const QString file = bluePicture(folder);
    ASSERT_FALSE(file.isEmpty());
    int at = -1;
    const QTextDocument* doc = s.tx.document();
    for (QTextBlock b = doc->begin(); b.isValid() && at < 0; b = b.next())
        if (b.length() > 40 && s.tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).top() + 1) == 1)
            at = b.position() + 10;
    ASSERT_GE(at, 0);
    ASSERT_TRUE(s.tx.insertImage(file, at));
    const QRectF shown = s.layout()->characterRect(at);
    s.tx.verticalScrollBar()->setValue(int(shown.top()) - 200);
    QApplication::processEvents();
    const QRect box = s.tx.imageRect(at);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.left(), shown.left() - s.tx.horizontalScrollBar()->value(), 1.0);
    EXPECT_NEAR(box.width(), shown.width(), 1.5);
    EXPECT_NEAR(box.bottom() + 1, shown.top() + s.layout()->characterBaseline(at) - s.tx.verticalScrollBar()->value(), 1.5);
    QTest::mouseClick(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(s.tx.selectedImage(), at);
    const QPoint corner = box.bottomRight() + QPoint(1, 1);
    QTest::mousePress(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier, corner);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner + QPoint(30, 20)), s.tx.viewport()->mapToGlobal(QPointF(corner + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.tx.viewport(), &move);
    QTest::mouseRelease(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(30, 20));
    QTextCursor c(s.tx.document());
    c.setPosition(at + 1);
    EXPECT_NEAR(c.charFormat().toImageFormat().width(), 90, 2);
}

// A word found on the last page is scrolled into sight where the page shows it.
TEST(PageView, FindScrollsToTheWordOnItsPage)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    s.tx.verticalScrollBar()->setValue(0);
    const int hit = s.tx.find(QStringLiteral("petición"), 0, 0);
    ASSERT_GE(hit, 0);
    const QRectF word = s.layout()->characterRect(hit);
    EXPECT_EQ(s.layout()->pageAt(word.center().y()), s.layout()->pageCount() - 1);
    const int top = s.tx.verticalScrollBar()->value();
    EXPECT_LE(top, word.top());
    EXPECT_GE(top + s.tx.viewport()->height() + 1, word.bottom());
}

namespace {

// Where each line of the paragraph at a position stands in the view: its
// first character's left edge and top.
std::vector<QPointF> paragraphLines(const PagedControl& s, int position)
{
    std::vector<QPointF> out;
    const QTextBlock b = s.tx.document()->findBlock(position);
    // Qt asks for a paragraph's lines where it has none.
    if (b.layout()->lineCount() == 0)
        s.layout()->blockBoundingRect(b);
    for (int i = 0; i < b.layout()->lineCount(); ++i)
        out.push_back(s.layout()->characterRect(b.position() + b.layout()->lineAt(i).textStart()).topLeft());
    return out;
}

// A paragraph of many lines on the second page, as a position in it.
int paragraphOnSecondPage(const PagedControl& s)
{
    const QTextDocument* doc = s.tx.document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.length() > 200 && s.tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).top() + 1) == 1)
            return b.position() + 10;
    return -1;
}

} // namespace

// What an input method is composing stays on the page when the pages are made
// again, here or off the GUI thread after a pause.
TEST(PageView, ComposedTextStaysWhenThePagesAreMadeAgain)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    const int at = paragraphOnSecondPage(s);
    ASSERT_GE(at, 0);
    QTextCursor c(s.tx.document());
    c.setPosition(at);
    s.tx.setTextCursor(c);
    s.tx.setFocus();
    QInputMethodEvent composing(QStringLiteral("ñandú"), {});
    QApplication::sendEvent(&s.tx, &composing);
    // The composed text, in a paragraph laid out in lines.
    const auto composed = [&] {
        const QTextLayout* copied = s.layout()->printCopy()->findBlock(at).layout();
        return copied->lineCount() > 0 ? copied->preeditAreaText() : QStringLiteral("(no lines)");
    };
    ASSERT_EQ(composed(), QStringLiteral("ñandú"));
    const std::vector<QPointF> shown = paragraphLines(s, at);
    ASSERT_FALSE(shown.empty());
    s.layout()->repaginate();
    EXPECT_EQ(composed(), QStringLiteral("ñandú"));
    s.layout()->repaginateInBackground();
    s.layout()->waitForPages();
    EXPECT_EQ(composed(), QStringLiteral("ñandú"));
    EXPECT_EQ(paragraphLines(s, at), shown);
    // Typed while the pages are made: the text stays, the pages made before it are not shown.
    s.layout()->setMakingAfterEdits(true);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ñandú"));
    QApplication::sendEvent(&s.tx, &commit);
    s.layout()->repaginateInBackground();
    QTest::keyClicks(&s.tx, QStringLiteral("s"));
    s.layout()->waitForPages();
    EXPECT_EQ(s.layout()->printCopy()->toPlainText(), s.tx.document()->toPlainText());
    EXPECT_TRUE(composed().isEmpty());
    QTRY_VERIFY(!s.layout()->repaginationPending());
    EXPECT_EQ(s.layout()->printCopy()->toPlainText(), s.tx.document()->toPlainText());
}

// The pages counted and printed are the document's as it stands: just after a
// change, and after one typed while the pages are being made off the GUI thread.
TEST(PageView, PagesCountedAndPrintedFollowTheLastChange)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    QTextDocument* doc = s.tx.document();
    ASSERT_GT(s.tx.pageCount(), 1);
    const auto printed = [&] { return WpDocument::printedPages(WpDocument::printCopy(doc, s.tx.page()).get()); };
    QImage sheet(210, 297, QImage::Format_RGB32);
    QPainter painter(&sheet);
    QTextCursor c(doc);
    c.setPosition(doc->begin().next().position());
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    EXPECT_TRUE(s.layout()->repaginationPending());
    EXPECT_EQ(s.tx.pageCount(), 1);
    EXPECT_TRUE(s.tx.printPage(&painter, 1));
    EXPECT_FALSE(s.tx.printPage(&painter, 2));
    s.layout()->repaginateInBackground();
    c.insertText(shopText(120));
    const int pages = printed();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(s.tx.pageCount(), pages);
    EXPECT_TRUE(s.tx.printPage(&painter, pages));
    EXPECT_FALSE(s.tx.printPage(&painter, pages + 1));
    EXPECT_EQ(s.layout()->printCopy()->toPlainText(), doc->toPlainText());
}


// Text typed into a paragraph on the résumé's second page (in its tables,
// beside tabs and in other fonts) is laid out in that paragraph alone until
// the pages are made again: the view shows, and a click finds, what the pages
// made again show, with a selection in it.
TEST(PageView, TypedTextShowsAsThePagesMadeAgainShowIt)
{
    PagedControl s(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")));
    ASSERT_NE(s.layout(), nullptr);
    const QTextDocument* doc = s.tx.document();
    std::vector<int> places;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QRectF box = doc->documentLayout()->blockBoundingRect(b);
        if (b.length() > 12 && s.tx.pageViewPageAt(box.top() + 1) == 1)
            places.push_back(b.position() + 4);
    }
    ASSERT_GE(places.size(), 6u);
    struct Typing {
        const char* what;
        QString keys;
        int backspaces;
        int selected;   // characters selected back from the caret afterwards
        int linesDown;  // lines selected down from the caret afterwards
    };
    const Typing typings[] = {
        {"letters", QStringLiteral("xyz"), 0, 0, 0},
        {"letters and a deletion", QStringLiteral("ab"), 3, 0, 0},
        {"letters, then a selection", QStringLiteral("ñé"), 0, 4, 0},
        {"a letter, then a selection past the paragraph", QStringLiteral("k"), 0, 0, 2},
    };
    int shownAlone = 0;
    for (const int place : {places.at(0), places.at(places.size() / 2), places.back()}) {
        for (const Typing& t : typings) {
            SCOPED_TRACE(std::string(t.what) + " at " + std::to_string(place));
            s.layout()->repaginate();
            QTextCursor c(s.tx.document());
            c.setPosition(place);
            s.tx.setTextCursor(c);
            s.tx.setFocus();
            for (const QChar ch : t.keys) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(&s.tx, &press);
            }
            for (int i = 0; i < t.backspaces; ++i)
                QTest::keyClick(&s.tx, Qt::Key_Backspace);
            for (int i = 0; i < t.selected; ++i)
                QTest::keyClick(&s.tx, Qt::Key_Left, Qt::ShiftModifier);
            for (int i = 0; i < t.linesDown; ++i)
                QTest::keyClick(&s.tx, Qt::Key_Down, Qt::ShiftModifier);
            s.tx.ensureCursorVisible();
            if (!s.layout()->showsTypedParagraph())
                continue;
            ++shownAlone;
            const QTextBlock block = doc->findBlock(place);
            std::vector<QRectF> rects;
            std::vector<int> hits;
            for (int p = block.position(); p < block.position() + block.length(); ++p) {
                rects.push_back(s.layout()->characterRect(p));
                hits.push_back(s.layout()->hitTest(rects.back().center(), Qt::FuzzyHit));
            }
            const QRectF after = doc->documentLayout()->blockBoundingRect(block.next());
            // The caret's height follows the run it stands in, which the two
            // layouts may part differently: its place is checked, not its pixels.
            s.tx.setReadOnly(true);
            const QImage typed = s.tx.viewport()->grab().toImage();
            s.layout()->repaginate();
            ASSERT_FALSE(s.layout()->showsTypedParagraph());
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), typed), 0);
            s.tx.setReadOnly(false);
            for (int p = block.position(), i = 0; p < block.position() + block.length(); ++p, ++i) {
                EXPECT_EQ(s.layout()->characterRect(p), rects.at(i)) << p;
                EXPECT_EQ(s.layout()->hitTest(rects.at(i).center(), Qt::FuzzyHit), hits.at(i)) << p;
            }
            EXPECT_EQ(doc->documentLayout()->blockBoundingRect(block.next()), after);
        }
    }
    EXPECT_GE(shownAlone, 5);
}

// A paragraph's own format changed shows at once where the pages made again
// put it, without waiting for a pause.
TEST(PageView, AParagraphFormatChangeShowsAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(QTextCursor&)> change;
    };
    const Case cases[] = {
        {"centred",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setAlignment(Qt::AlignHCenter);
             c.mergeBlockFormat(f);
         }},
        {"indented",
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setLeftMargin(60);
             c.mergeBlockFormat(f);
         }},
        {"a bullet list", [](QTextCursor& c) { c.createList(QTextListFormat::ListDisc); }},
    };
    for (const Case& k : cases) {
        PagedControl s(keptPagesDocument());
        ASSERT_NE(s.layout(), nullptr);
        const int at = paragraphOnSecondPage(s);
        ASSERT_GE(at, 0);
        const std::vector<QPointF> before = paragraphLines(s, at);
        QTextCursor c(s.tx.document());
        c.setPosition(at);
        k.change(c);
        const std::vector<QPointF> shown = paragraphLines(s, at);
        EXPECT_NE(shown, before) << k.name;
        s.layout()->repaginate();
        EXPECT_EQ(shown, paragraphLines(s, at)) << k.name;
    }
}

// A paragraph aligned, indented or spaced anew, or set at another line
// spacing, as the format bar and the paragraph dialog do: the pages take it
// as they are (a new copy of them all cost more than the normal view's
// layout) and show it as a copy made afresh does, in a table's cell too,
// whose last paragraph Qt tells changed with the next cell's mark, and whose
// space below the cell takes. A change the pages cannot take so (a list, a
// cell's space above, a shaded cell grown past its height) makes them anew,
// and shows at once all the same.
TEST(PageView, AParagraphFormattedAnewShowsAtOnceAsThePagesMadeAgainShowIt)
{
    const auto spacedBelow = [](QTextCursor& c) {
        QTextBlockFormat f;
        f.setBottomMargin(c.blockFormat().bottomMargin() + 12);
        c.mergeBlockFormat(f);
    };
    // Every value of the paragraph dialog, the spaces as they stood: indents
    // added to the paragraph's (points) and its line spacing (per cent).
    const auto asTheDialogSets = [](qreal left, qreal right, qreal first, int lineSpacing) {
        return [=](QTextCursor& c) {
            const QTextBlockFormat was = c.blockFormat();
            QTextBlockFormat f;
            f.setAlignment(was.alignment());
            f.setLeftMargin(was.leftMargin() + left);
            f.setRightMargin(was.rightMargin() + right);
            f.setTextIndent(was.textIndent() + first);
            f.setTopMargin(was.topMargin());
            f.setBottomMargin(was.bottomMargin());
            f.setLineHeight(lineSpacing, QTextBlockFormat::ProportionalHeight);
            c.mergeBlockFormat(f);
        };
    };
    const auto align = [](Qt::Alignment a) {
        return [a](QTextCursor& c) {
            QTextBlockFormat f;
            f.setAlignment(a);
            c.mergeBlockFormat(f);
        };
    };
    struct Case {
        const char* name;
        QString rtf;
        int paragraph;   // on the second page: 0 its first long one, 1 the last paragraph of its cell
        bool two;        // the paragraph after it selected too
        std::function<void(QTextCursor&)> change;
        bool keepsPages;
        bool madeByReturn = false;   // a paragraph Return made after it and a line typed there instead
    };
    const QString resume = readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"));
    const Case cases[] = {
        {"centred", keptPagesDocument(), 0, false, align(Qt::AlignHCenter), true},
        {"a paragraph Return made, centred", keptPagesDocument(), 0, false, align(Qt::AlignHCenter), true, true},
        {"two paragraphs set right", keptPagesDocument(), 0, true, align(Qt::AlignRight), true},
        {"justified, in a boxed cell", entriesDocument(false), 0, false, align(Qt::AlignJustify), true},
        {"a cell's last paragraph centred", entriesDocument(true), 1, false, align(Qt::AlignHCenter), true},
        {"a résumé's cell centred", resume, 1, false, align(Qt::AlignHCenter), true},
        {"centred and set in", keptPagesDocument(), 0, false,
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setAlignment(Qt::AlignHCenter);
             f.setLeftMargin(60);
             c.mergeBlockFormat(f);
         },
         true},
        {"a résumé's cell set in as the paragraph dialog does", resume, 1, false, asTheDialogSets(18, 0, 0, 100), true},
        {"a boxed cell's paragraph set in from the right", entriesDocument(false), 0, false, asTheDialogSets(0, 120, 0, 100), true},
        {"a first line set in", keptPagesDocument(), 0, false, asTheDialogSets(0, 0, 24, 100), true},
        {"a hanging indent, justified", keptPagesDocument(), 0, false,
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setLeftMargin(30);
             f.setTextIndent(-20);
             f.setAlignment(Qt::AlignJustify);
             c.mergeBlockFormat(f);
         },
         true},
        {"set one and a half lines apart", keptPagesDocument(), 0, false, asTheDialogSets(0, 0, 0, 150), true},
        {"a paragraph Return made, set in", keptPagesDocument(), 0, false, asTheDialogSets(40, 0, 0, 100), true, true},
        {"two paragraphs set in", keptPagesDocument(), 0, true, asTheDialogSets(30, 0, 0, 100), true},
        {"spaced below", keptPagesDocument(), 0, false, spacedBelow, true},
        {"spaced below, between paragraphs spaced apart", spacedDocument(), 0, false,
         [](QTextCursor& c) {
             QTextBlockFormat f;
             f.setBottomMargin(c.blockFormat().bottomMargin() + 4);
             c.mergeBlockFormat(f);
         },
         true},
        {"a boxed cell's last paragraph spaced below, which the cell takes", entriesDocument(false, false, 24), 1, false,
         spacedBelow, true},
        {"a shaded cell's last paragraph spaced below more than it is tall", entriesDocument(true), 1, false,
         spacedBelow, false},
        {"made a bullet list", keptPagesDocument(), 0, false,
         [](QTextCursor& c) { c.createList(QTextListFormat::ListDisc); }, false},
    };
    for (const Case& k : cases) {
        PagedControl s(k.rtf);
        ASSERT_NE(s.layout(), nullptr) << k.name;
        s.tx.setReadOnly(true);   // no caret in the pictures
        const QTextDocument* doc = s.tx.document();
        QTextBlock target;
        for (QTextBlock b = doc->begin(); b.isValid() && !target.isValid(); b = b.next()) {
            const bool cellEnd = QTextCursor(b).currentTable() && b.next().isValid()
                && QTextCursor(b.next()).currentTable() && b.next().position() == b.position() + b.length()
                && doc->characterAt(b.position() + b.length() - 1) != QChar::ParagraphSeparator;
            if (s.tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).top() + 1) == 1 && b.length() > 8
                && (k.paragraph == 0 ? b.length() > 120 : cellEnd))
                target = b;
        }
        ASSERT_TRUE(target.isValid()) << k.name;
        if (k.madeByReturn) {
            QTextCursor end(target);
            end.movePosition(QTextCursor::EndOfBlock);
            end.insertBlock();
            end.insertText(QStringLiteral("Responsable de tienda"));
            target = end.block();
        }
        s.tx.verticalScrollBar()->setValue(int(doc->documentLayout()->blockBoundingRect(target).top()) - 150);
        QApplication::processEvents();
        const QImage before = s.tx.viewport()->grab().toImage();
        const QTextDocument* pages = s.layout()->printCopy();
        QTextCursor c(target);
        if (k.two)
            c.setPosition(target.next().position() + 1, QTextCursor::KeepAnchor);
        k.change(c);
        const QImage shown = s.tx.viewport()->grab().toImage();
        const std::vector<QPointF> lines = paragraphLines(s, target.position());
        EXPECT_EQ(s.layout()->printCopy() == pages, k.keepsPages) << k.name;
        EXPECT_GT(pixelsApart(shown, before), 0) << k.name;
        // Taken back, and again: the undo step shows as the pages made again show it.
        for (int round = 0; round < 2; ++round) {
            s.layout()->repaginate();
            EXPECT_EQ(paragraphLines(s, target.position()), lines) << k.name << " round " << round;
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), shown), 0) << k.name << " round " << round;
            s.tx.document()->undo();
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), before), 0) << k.name << " undone, round " << round;
            s.tx.document()->redo();
        }
    }
}

// Return after a heading the pages start a page with: the new paragraph takes
// the heading's format as the document gives it, not the page break the
// heading was moved by; and one given a format of its own shows it at once.
TEST(PageView, ANewParagraphTakesTheDocumentsFormat)
{
    struct Case {
        const char* name;
        bool ownFormat;
    };
    for (const Case& k : {Case{"as the heading", false}, Case{"a format of its own", true}}) {
        PagedControl s(keptPagesDocument());
        ASSERT_NE(s.layout(), nullptr);
        // A heading the pages moved to the head of a page.
        const QTextDocument* copy = s.layout()->printCopy();
        int heading = -1;
        for (QTextBlock b = copy->begin(); b.isValid() && heading < 0; b = b.next())
            if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                heading = b.position();
        ASSERT_GE(heading, 0) << k.name;
        QTextCursor c(s.tx.document());
        c.setPosition(s.tx.document()->findBlock(heading).position() + s.tx.document()->findBlock(heading).length() - 1);
        s.tx.setTextCursor(c);
        s.tx.setFocus();
        if (k.ownFormat) {
            c.beginEditBlock();
            QTextBlockFormat f = c.blockFormat();
            f.setAlignment(Qt::AlignRight);
            c.insertBlock(f);
            c.endEditBlock();
        } else {
            QTest::keyClick(&s.tx, Qt::Key_Return);
        }
        const int made = s.tx.document()->findBlock(heading).next().position();
        const QRectF shown = s.layout()->characterRect(made);
        const QRectF head = s.layout()->characterRect(heading);
        EXPECT_EQ(s.layout()->pageAt(shown.center().y()), s.layout()->pageAt(head.center().y())) << k.name;
        s.layout()->repaginate();
        EXPECT_EQ(s.layout()->characterRect(made), shown) << k.name;
    }
}

// A document opened in a page view that shows another, scrolled down: it shows
// from its top, its pages made on its own margins, as it prints.
TEST(PageView, ADocumentOpenedInTheShownViewShowsItsOwnPagesFromTheTop)
{
    const QString resume = readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"));
    QString narrow = keptPagesDocument();
    narrow.replace(QStringLiteral("\\f0\\fs24 "), QStringLiteral("\\margl2835\\margr2835\\margt567\\margb567\\f0\\fs24 "));
    struct Case {
        const char* name;
        QString first;
        QString second;
    };
    const Case cases[] = {
        {"the same margins", resume, keptPagesDocument()},
        {"other margins", resume, narrow},
        {"after other margins", narrow, resume},
    };
    for (const Case& c : cases) {
        PagedControl s(c.first);
        ASSERT_NE(s.layout(), nullptr) << c.name;
        s.tx.moveCursor(QTextCursor::End);
        s.tx.ensureCursorVisible();
        QApplication::processEvents();
        ASSERT_GT(s.tx.verticalScrollBar()->value(), 0) << c.name;

        s.tx.load(c.second, ETextFormat::Rtf, false);
        ASSERT_NE(s.layout(), nullptr) << c.name;
        EXPECT_EQ(s.layout()->page(), s.tx.page()) << c.name;
        EXPECT_EQ(s.tx.textCursor().position(), 0) << c.name;
        EXPECT_EQ(s.tx.verticalScrollBar()->value(), 0) << c.name;
        const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(s.tx.document(), s.tx.page());
        EXPECT_EQ(s.layout()->pageCount(), WpDocument::printedPages(copy.get())) << c.name;
        EXPECT_EQ(linesInView(s.tx), linesPrinted(copy.get())) << c.name;
        QApplication::processEvents();
        EXPECT_EQ(s.tx.verticalScrollBar()->value(), 0) << c.name;
    }
}

// The pages made off the GUI thread come with the text in sight shaped there:
// they paint as the same pages made at once, letters from other faces too.
TEST(PageView, PagesMadeOffTheGuiThreadPaintAsPagesMadeAtOnce)
{
    QString mixed = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs22 ");
    for (int i = 0; i < 40; ++i)
        mixed += QStringLiteral("\\pard Ionu\\u539? Cre\\u539?u, Bra\\u537?ov \\u8594? \\u321?\\u243?d\\u378? "
                                "\\u336?rs\\u233?g \\u381?ilina \\u20013?\\u25991? %1 \\par ")
                     .arg(i);
    mixed += QStringLiteral("}");
    struct Case {
        const char* name;
        QString rtf;
        bool scrolled;
    };
    const Case cases[] = {
        {"three-page résumé, at its top", readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")), false},
        {"three-page résumé, on its second page", readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")), true},
        {"letters of other faces", mixed, false},
    };
    for (const Case& c : cases) {
        PagedControl s(c.rtf);
        ASSERT_NE(s.layout(), nullptr) << c.name;
        if (c.scrolled)
            s.tx.verticalScrollBar()->setValue(int(s.layout()->pagePitch() * 1.3));
        s.tx.viewport()->grab();   // what is in sight, as painted
        s.layout()->repaginateInBackground();
        s.layout()->waitForPages();
        const QImage background = s.tx.viewport()->grab().toImage();
        s.layout()->repaginate();
        EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), background), 0) << c.name;
    }
}

// The view paints only what is in sight of its pages, and fills each pixel
// once: wherever it stands, however wide, it shows every pixel as the whole
// pages painted show it there, the desk around them too.
TEST(PageView, WhatIsInSightIsPaintedAsTheWholePagesShowIt)
{
    struct Case {
        const char* name;
        QString rtf;
        QSize window;
        qreal at;   // where the view's top stands, in pages
    };
    const QString resume = readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"));
    const Case cases[] = {
        {"three-page résumé, at its top", resume, {900, 700}, 0.0},
        {"three-page résumé, a row cut by the view's top", resume, {900, 700}, 0.37},
        {"three-page résumé, over a page's foot", resume, {900, 700}, 1.55},
        {"three-page résumé, wider than the sheet", resume, {1300, 500}, 0.8},
        {"boxed entries", entriesDocument(false), {900, 700}, 0.61},
        {"shaded entries, over a page's foot", entriesDocument(true), {900, 450}, 1.83},
        {"bullets, narrower than the sheet", bulletsDocument(), {600, 600}, 0.93},
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                count += a.pixel(x, y) != b.pixel(x, y);
        return count;
    };
    for (const Case& c : cases) {
        PagedControl s(c.rtf);
        ASSERT_NE(s.layout(), nullptr) << c.name;
        s.tx.resize(c.window);
        s.tx.setReadOnly(true);   // no caret
        QApplication::processEvents();
        s.tx.verticalScrollBar()->setValue(int(s.layout()->pagePitch() * c.at));
        QWidget* view = s.tx.viewport();
        // What nothing paints stays magenta.
        QImage shown(view->size(), QImage::Format_RGB32);
        shown.fill(Qt::magenta);
        view->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        // The whole pages, painted with nothing cut, where the view stands on them.
        const QColor desk = s.tx.palette().color(QPalette::Window);
        const QSize size = s.layout()->documentSize().toSize() + QSize(1, 1);
        QImage whole(size, QImage::Format_RGB32);
        whole.fill(desk);
        QPainter onWhole(&whole);
        QAbstractTextDocumentLayout::PaintContext everything;
        everything.palette = s.tx.palette();
        s.layout()->draw(&onWhole, everything);
        onWhole.end();
        QImage expected(view->size(), QImage::Format_RGB32);
        expected.fill(desk);
        QPainter onExpected(&expected);
        onExpected.drawImage(QPoint(-s.tx.horizontalScrollBar()->value(), -s.tx.verticalScrollBar()->value()), whole);
        onExpected.end();
        EXPECT_EQ(differing(shown, expected), 0) << c.name;
        // Back in the normal view, the view's background is filled again.
        s.tx.setViewMode(TxTextControl::NormalView);
        QApplication::processEvents();
        QImage normal(view->size(), QImage::Format_RGB32);
        normal.fill(Qt::magenta);
        view->render(&normal, QPoint(), QRegion(), QWidget::DrawChildren);
        int unpainted = 0;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
                unpainted += normal.pixelColor(x, y) == QColor(Qt::magenta);
        EXPECT_EQ(unpainted, 0) << c.name;
    }
}

// A right-aligned paragraph in a font with a leading (Liberation Sans) is
// typed into alone, its lines set as the copy sets them, and a click right of
// where it ends finds its end, as it does once the pages are made again, not
// the end it had before the typing.
TEST(PageView, ARightAlignedParagraphTypedIntoFindsItsEndOnAClickPastIt)
{
    PagedControl s(bulletsDocument());
    ASSERT_NE(s.layout(), nullptr);
    const QTextDocument* doc = s.tx.document();
    QTextBlock right;
    for (QTextBlock b = doc->begin(); b.isValid() && !right.isValid(); b = b.next())
        if (b.blockFormat().alignment() & Qt::AlignRight)
            right = b;
    ASSERT_TRUE(right.isValid());
    QTextCursor c(s.tx.document());
    c.setPosition(right.position() + 4);
    s.tx.setTextCursor(c);
    s.tx.setFocus();
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ñ"));
        QApplication::sendEvent(&s.tx, &press);
    }
    ASSERT_TRUE(s.layout()->showsTypedParagraph());
    const int end = right.position() + right.length() - 1;
    const QPointF pastTheEnd = s.layout()->characterRect(end).center() + QPointF(3, 0);
    EXPECT_EQ(s.layout()->hitTest(pastTheEnd, Qt::FuzzyHit), end);
    s.layout()->repaginate();
    EXPECT_EQ(s.layout()->hitTest(pastTheEnd, Qt::FuzzyHit), end);
}

namespace {

// Where the view shows a paragraph and those after it: each one's first and
// last character, and what a click on them finds.
struct Marks {
    std::vector<QRectF> rects;
    std::vector<int> hits;
};

Marks marksFrom(const PagedControl& s, int position, int paragraphs)
{
    Marks m;
    QTextBlock b = s.tx.document()->findBlock(position);
    for (int i = 0; i < paragraphs && b.isValid(); ++i, b = b.next())
        for (const int p : {b.position(), b.position() + b.length() - 1}) {
            m.rects.push_back(s.layout()->characterRect(p));
            m.hits.push_back(s.layout()->hitTest(m.rects.back().center() + QPointF(0.5, 0), Qt::FuzzyHit));
        }
    return m;
}

void expectSameMarks(const Marks& shown, const Marks& laidOut)
{
    ASSERT_EQ(shown.rects.size(), laidOut.rects.size());
    for (size_t i = 0; i < shown.rects.size(); ++i) {
        const QRectF a = shown.rects.at(i);
        const QRectF b = laidOut.rects.at(i);
        EXPECT_TRUE(std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01
                    && std::abs(a.bottom() - b.bottom()) < 0.01)
            << "character " << i << ": shown at " << a.x() << "," << a.y() << ", laid out at " << b.x() << ","
            << b.y();
        EXPECT_EQ(shown.hits.at(i), laidOut.hits.at(i)) << "character " << i;
    }
}

// The copy the pages show holds each paragraph in the format a copy made
// afresh gives it, bar the breaks its keep rules set (and the spaces, when
// the fresh one is set closer).
void expectFormatsOfAFreshCopy(PagedControl& s)
{
    qreal spacing = 1;
    const std::unique_ptr<QTextDocument> fresh = WpDocument::printCopy(s.tx.document(), s.tx.page(), &spacing);
    const QTextDocument* shown = s.layout()->printCopy();
    ASSERT_EQ(shown->blockCount(), fresh->blockCount());
    // What places its lines, as numbers, and what else it holds.
    const auto plain = [spacing](const QTextBlockFormat& f) {
        QString told;
        QDebug(&told) << int(f.alignment()) << f.leftMargin() << f.rightMargin() << f.textIndent() << f.lineHeightType()
                      << f.lineHeight() << (spacing != 1 ? 0.0 : f.topMargin()) << (spacing != 1 ? 0.0 : f.bottomMargin());
        QTextBlockFormat rest = f;
        for (const int p : std::initializer_list<int>{QTextFormat::PageBreakPolicy, WpDocument::MovedBreakProperty, QTextFormat::BlockAlignment, QTextFormat::BlockLeftMargin,
                            QTextFormat::BlockRightMargin, QTextFormat::TextIndent, QTextFormat::LineHeight,
                            QTextFormat::LineHeightType, QTextFormat::BlockTopMargin, QTextFormat::BlockBottomMargin})
            rest.clearProperty(p);
        QDebug(&told) << rest.properties();
        return told.toStdString();
    };
    // A list is told by its style and the item's place in it: the number of its object is the copy's own.
    const auto listed = [](const QTextBlock& b) {
        return b.textList() ? std::make_pair(int(b.textList()->format().style()), b.textList()->itemNumber(b))
                            : std::make_pair(0, -1);
    };
    for (QTextBlock a = shown->begin(), b = fresh->begin(); a.isValid(); a = a.next(), b = b.next()) {
        QTextBlockFormat af = a.blockFormat(), bf = b.blockFormat();
        af.clearProperty(QTextFormat::ObjectIndex);
        bf.clearProperty(QTextFormat::ObjectIndex);
        EXPECT_EQ(plain(af), plain(bf)) << "paragraph at " << a.position();
        EXPECT_EQ(listed(a), listed(b)) << "paragraph at " << a.position();
    }
}

// What the view shows of an edit laid out in its paragraph alone (the pixels
// in sight, where the paragraph and those after it stand) is what it shows
// once the copy takes the edit and is laid out again.
void expectShownAsLaidOut(PagedControl& s, int position, int paragraphs)
{
    const Marks shown = marksFrom(s, position, paragraphs);
    s.tx.setReadOnly(true);
    const QImage typed = s.tx.viewport()->grab().toImage();
    s.layout()->printCopy();
    ASSERT_FALSE(s.layout()->showsTypedParagraph());
    EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), typed), 0);
    s.tx.setReadOnly(false);
    expectSameMarks(shown, marksFrom(s, position, paragraphs));
}

} // namespace

// Typing that gives a paragraph a line more, or one less, moves what follows
// it on its page at once, the rest of its cell and the rows under it with
// their shades and rules, as the copy laid out again with the edit shows it;
// nothing it could send to or bring back from another page is moved so.
TEST(PageView, ALineGainedOrLostMovesWhatFollowsOnItsPage)
{
    struct Case {
        const char* what;
        QString rtf;
        bool fewer;
    };
    const QString resume = readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"));
    const Case cases[] = {
        {"the résumé's cells, a line more", resume, false},
        {"the résumé's cells, a line less", resume, true},
        {"paragraphs outside tables, a line more", keptPagesDocument(), false},
        {"paragraphs outside tables, a line less", keptPagesDocument(), true},
        {"boxed cells, a line more", entriesDocument(false), false},
        {"boxed cells, a line less", entriesDocument(false), true},
        {"shaded cells, a line more", entriesDocument(true), false},
        {"shaded cells, a line less", entriesDocument(true), true},
        {"paragraphs set in and spaced apart, a line more", spacedDocument(), false},
        {"bullets set off by a hanging indent, a line more", bulletsDocument(), false},
        {"paragraphs set in and spaced apart, a line less", spacedDocument(), true},
    };
    for (const Case& k : cases) {
        PagedControl s(k.rtf);
        ASSERT_NE(s.layout(), nullptr);
        const QTextDocument* doc = s.tx.document();
        std::vector<int> places;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.length() > 12 && (!k.fewer || b.layout()->lineCount() > 1))
                places.push_back(b.position());
        }
        ASSERT_GE(places.size(), 8u) << k.what;
        int moved = 0;
        for (size_t n = 0; n < places.size(); n += std::max<size_t>(1, places.size() / 12)) {
            const int place = places.at(n);
            SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(place));
            while (s.tx.document()->isUndoAvailable())
                s.tx.document()->undo();
            s.layout()->repaginate();
            const QTextBlock block = doc->findBlock(place);
            const int lines = block.layout()->lineCount();
            QTextCursor c(s.tx.document());
            c.setPosition(block.position() + block.length() - 1);
            s.tx.setTextCursor(c);
            s.tx.setFocus();
            // Letters typed, or taken back, until the paragraph's lines change.
            for (int i = 0; i < 120 && block.layout()->lineCount() == lines && block.length() > 2; ++i) {
                if (k.fewer) {
                    QTest::keyClick(&s.tx, Qt::Key_Backspace);
                } else {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(i % 6 ? u'n' : u' ')));
                    QApplication::sendEvent(&s.tx, &press);
                }
            }
            if (block.layout()->lineCount() == lines || !s.layout()->showsTypedParagraph())
                continue;
            ++moved;
            if (n % 2)
                QTest::keyClick(&s.tx, Qt::Key_Down, Qt::ShiftModifier);
            expectShownAsLaidOut(s, place, 40);
        }
        EXPECT_GE(moved, 3) << k.what;
    }
}

// Two paragraphs in a row of one cell (or outside tables), neither of them
// the caret's, put on the clipboard as a copy does; the caret left where it was.
bool copyTwoParagraphs(PagedControl& s)
{
    const QTextCursor caret = s.tx.textCursor();
    const auto flow = [](const QTextBlock& b) {
        const QTextCursor at(b);
        QTextTable* table = at.currentTable();
        return std::make_pair(at.currentFrame(), table ? table->cellAt(b.position()).firstPosition() : -1);
    };
    for (QTextBlock b = s.tx.document()->begin(); b.isValid(); b = b.next()) {
        const QTextBlock last = b.next();
        if (!last.isValid() || flow(b) != flow(last) || b.length() < 8 || last.length() < 8
            || (caret.position() >= b.position() && caret.position() < last.position() + last.length()))
            continue;
        QTextCursor two(b);
        two.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
        s.tx.setTextCursor(two);
        s.tx.copy();
        s.tx.setTextCursor(caret);
        return true;
    }
    return false;
}

// Return splits a paragraph where the pages show it: the new paragraph and
// all that follows on its page show at once as the pages laid out with it
// show them, in cells with and without rules or shades and outside tables;
// letters typed into the new paragraph, Backspace or Delete joining two
// paragraphs (the pages made between or not), paragraphs of other formats
// pasted into it and the paste undone, too.
TEST(PageView, ParagraphsSplitOrJoinedShowAtOnceWhereThePagesPutThem)
{
    struct Keys {
        const char* what;
        double at;  // where in the paragraph, of its length
        std::function<void(PagedControl&)> type;
    };
    const Keys keys[] = {
        {"Return in the middle", 0.5, [](PagedControl& s) { QTest::keyClick(&s.tx, Qt::Key_Return); }},
        {"Return at the end and a word", 1.0, [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_Return);
             QTest::keyClicks(&s.tx, QStringLiteral("Carnet B"));
         }},
        {"Return at the start", 0.0, [](PagedControl& s) { QTest::keyClick(&s.tx, Qt::Key_Return); }},
        {"Return twice at the end", 1.0, [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_Return);
             QTest::keyClick(&s.tx, Qt::Key_Return);
         }},
        {"Return and Backspace", 0.3, [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_Return);
             QTest::keyClick(&s.tx, Qt::Key_Backspace);
         }},
        {"Backspace joining the paragraph before", 0.0, [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_Backspace);
         }},
        {"Delete joining the next paragraph", 1.0, [](PagedControl& s) { QTest::keyClick(&s.tx, Qt::Key_Delete); }},
        {"Return at the end, the pages made, a letter", 1.0, [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_Return);
             s.layout()->repaginate();
             QTest::keyClicks(&s.tx, QStringLiteral("B"));
         }},
        {"Return in the middle, the pages made, Backspace", 0.5, [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_Return);
             s.layout()->repaginate();
             QTest::keyClick(&s.tx, Qt::Key_Backspace);
         }},
        {"two paragraphs pasted in the middle", 0.5, [](PagedControl& s) {
             if (copyTwoParagraphs(s))
                 QTest::keyClick(&s.tx, Qt::Key_V, Qt::ControlModifier);
         }},
        {"two paragraphs pasted twice at the start", 0.0, [](PagedControl& s) {
             if (!copyTwoParagraphs(s))
                 return;
             QTest::keyClick(&s.tx, Qt::Key_V, Qt::ControlModifier);
             QTest::keyClick(&s.tx, Qt::Key_V, Qt::ControlModifier);
         }},
        {"two paragraphs pasted at the end, the pages made, the paste undone", 1.0, [](PagedControl& s) {
             if (!copyTwoParagraphs(s))
                 return;
             QTest::keyClick(&s.tx, Qt::Key_V, Qt::ControlModifier);
             s.layout()->repaginate();
             QTest::keyClick(&s.tx, Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    struct Case {
        const char* what;
        QString rtf;
    };
    const Case cases[] = {
        {"the résumé's cells", readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"))},
        {"paragraphs outside tables", keptPagesDocument()},
        {"boxed cells", entriesDocument(false)},
        {"shaded cells", entriesDocument(true)},
        {"boxed cells beside boxed dates", entriesDocument(false, true)},
        {"bullets set off by a hanging indent", bulletsDocument()},
        {"paragraphs spaced apart", spacedDocument()},
    };
    std::map<std::string, int> shownFor;
    for (const Case& k : cases) {
        PagedControl s(k.rtf);
        ASSERT_NE(s.layout(), nullptr);
        const QTextDocument* doc = s.tx.document();
        std::vector<int> places;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.length() > 12)
                places.push_back(b.position());
        ASSERT_GE(places.size(), 8u) << k.what;
        int shownAlone = 0;
        for (size_t n = 0; n < places.size(); n += std::max<size_t>(1, places.size() / 8)) {
            for (const Keys& key : keys) {
                const int place = places.at(n);
                SCOPED_TRACE(std::string(k.what) + ", " + key.what + " at " + std::to_string(place));
                while (s.tx.document()->isUndoAvailable())
                    s.tx.document()->undo();
                s.layout()->repaginate();
                const QTextBlock block = doc->findBlock(place);
                QTextCursor c(s.tx.document());
                c.setPosition(block.position() + int(key.at * (block.length() - 1)));
                s.tx.setTextCursor(c);
                s.tx.setFocus();
                key.type(s);
                if (!s.layout()->showsTypedParagraph())
                    continue;
                ++shownAlone;
                ++shownFor[key.what];
                expectShownAsLaidOut(s, place, 12);
                expectFormatsOfAFreshCopy(s);
                s.layout()->repaginate();
                EXPECT_EQ(linesInView(s.tx), linesPrinted(WpDocument::printCopy(doc, s.tx.page()).get()));
            }
        }
        EXPECT_GE(shownAlone, 15) << k.what;
    }
    // Each of them is shown alone somewhere.
    for (const Keys& key : keys)
        EXPECT_GE(shownFor[key.what], 3) << key.what;
}

// Qt sets the line of a paragraph of spaces alone at another height in it
// than a line with a letter, when the paragraph's lines have a fixed or least
// height: the first letter typed into it, and the last taken out, go to the
// pages, and the view shows the paragraph and what follows as the pages made
// again show them.
TEST(PageView, ALetterTypedIntoAParagraphOfSpacesShowsWhereThePagesPutIt)
{
    for (const char* height : {"\\sl-300\\slmult0", "\\sl300\\slmult0"}) {
        SCOPED_TRACE(height);
        PagedControl s(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Antes\\par\\pard%1 \\fs4  \\par"
                                      "\\pard\\fs20 Despu\\'e9s\\par}")
                           .arg(QLatin1String(height)));
        ASSERT_NE(s.layout(), nullptr);
        const QTextBlock spaces = s.tx.document()->begin().next();
        ASSERT_TRUE(spaces.text().trimmed().isEmpty() && spaces.length() > 1);
        QTextCursor c(spaces);
        c.setPosition(spaces.position() + spaces.length() - 1);
        s.tx.setTextCursor(c);
        s.tx.setFocus();
        for (const QString& key : {QStringLiteral("y"), QStringLiteral("g"), QString(), QString()}) {
            if (key.isEmpty()) {
                QTest::keyClick(&s.tx, Qt::Key_Backspace);
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
                QApplication::sendEvent(&s.tx, &press);
            }
            const Marks shown = marksFrom(s, 0, 3);
            s.layout()->printCopy();
            expectSameMarks(shown, marksFrom(s, 0, 3));
        }
    }
}

namespace {

// Letters typed at the caret until its paragraph gains a line.
void typeOneLineMore(PagedControl& s, const QTextBlock& b)
{
    const int lines = b.layout()->lineCount();
    for (int i = 0; i < 120 && b.layout()->lineCount() == lines; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(i % 6 ? u'n' : u' ')));
        QApplication::sendEvent(&s.tx, &press);
    }
}

// All typing taken back, the caret at the end of a paragraph in sight, and
// letters typed until the paragraph gains a line.
void typeALineInto(PagedControl& s, const QTextBlock& b)
{
    QTextDocument* doc = s.tx.document();
    while (doc->isUndoAvailable())
        doc->undo();
    s.layout()->repaginate();
    QTextCursor c(doc);
    c.setPosition(b.position() + b.length() - 1);
    s.tx.setTextCursor(c);
    s.tx.setFocus();
    s.tx.ensureCursorVisible();
    s.tx.viewport()->repaint();
    typeOneLineMore(s, b);
}

// The first of the résumé's paragraphs that, given a line, lets the pages
// wait: its position, or -1.
int typeUntilThePagesWait(PagedControl& s)
{
    for (QTextBlock b = s.tx.document()->begin(); b.isValid(); b = b.next()) {
        if (b.length() < 40)
            continue;
        typeALineInto(s, b);
        if (s.layout()->pagesWaitFrom() >= 0)
            return b.position();
    }
    return -1;
}

} // namespace

// Lines typed into the last paragraph kept whole on the first page until it
// no longer fits there: the keep rule sends it overleaf without waiting for
// typing to pause. Once the view has painted the keystroke, the pages are made
// again from the document, the view shows what they show, and the caret, gone
// overleaf with its paragraph, is still in sight.
TEST(PageView, AParagraphKeptWholeGoesOverleafOnceTheLineTypedIsPainted)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    const QTextDocument* doc = s.tx.document();
    const auto printed = [&] { return linesPrinted(WpDocument::printCopy(doc, s.tx.page()).get()); };
    const auto pageOf = [&](int position) { return s.layout()->pageAt(s.layout()->characterRect(position).center().y()); };
    QTextBlock kept;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().boolProperty(WpDocument::KeepLinesProperty) && pageOf(b.position() + b.length() - 1) == 0)
            kept = b;
    ASSERT_TRUE(kept.isValid());
    const auto printedOverleaf = [&] {
        const std::vector<LineOnPage> lines = printed();
        return std::find(lines.begin(), lines.end(), LineOnPage{kept.position(), 1}) != lines.end();
    };
    // As many lines as send it overleaf in the pages made again.
    int lines = 0;
    for (typeALineInto(s, kept); lines < 30 && !printedOverleaf(); ++lines)
        typeOneLineMore(s, kept);
    ASSERT_LT(lines, 30);
    s.layout()->setMakingAfterEdits(true);
    typeALineInto(s, kept);
    for (int i = 0; i < lines; ++i)
        typeOneLineMore(s, kept);
    ASSERT_EQ(pageOf(kept.position()), 0);
    ASSERT_TRUE(s.tx.viewport()->rect().contains(s.tx.cursorRect()));
    QApplication::processEvents();
    s.layout()->waitForPages();
    EXPECT_FALSE(s.layout()->repaginationPending());
    EXPECT_EQ(linesInView(s.tx), printed());
    EXPECT_EQ(pageOf(kept.position()), 1);
    EXPECT_TRUE(s.tx.viewport()->rect().contains(s.tx.cursorRect()));
}

// Typing that gives a paragraph a line more where that sends its page's last
// line overleaf, with the page's foot out of sight: the paragraph and what
// follows it in sight are shown at once, as the copy laid out again with the
// edit shows them, and the pages from the foot on wait. Anything of what
// waits that is painted (scrolled to) or measured lays the pages out first.
TEST(PageView, ALineThatSendsAPageFootOverleafOutOfSightLetsThePagesWait)
{
    PagedControl s(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")));
    ASSERT_NE(s.layout(), nullptr);
    QTextDocument* doc = s.tx.document();
    QScrollBar* scroll = s.tx.verticalScrollBar();
    std::vector<int> places;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.length() > 40)
            places.push_back(b.position());
    int waited = 0;
    for (const int place : places) {
        if (waited == 2)
            break;
        SCOPED_TRACE(place);
        const QTextBlock block = doc->findBlock(place);
        typeALineInto(s, block);
        const int waitFrom = s.layout()->pagesWaitFrom();
        if (!s.layout()->showsTypedParagraph() || waitFrom < 0)
            continue;
        ++waited;
        const std::vector<LineOnPage> before = linesInView(s.tx);   // lays the pages out
        EXPECT_EQ(s.layout()->pagesWaitFrom(), -1);
        typeALineInto(s, block);
        ASSERT_EQ(s.layout()->pagesWaitFrom(), waitFrom);
        // What is in sight, painted and pointed at, leaves the pages waiting.
        s.tx.setReadOnly(true);
        const QImage shown = s.tx.viewport()->grab().toImage();
        ASSERT_EQ(s.layout()->pagesWaitFrom(), waitFrom);
        const Marks typed = marksFrom(s, place, 1);
        ASSERT_EQ(s.layout()->pagesWaitFrom(), waitFrom);
        const int value = scroll->value();
        if (waited % 2) {
            // Scrolled to what waits.
            scroll->setValue(scroll->maximum());
            s.tx.viewport()->grab();
        } else {
            // Measured.
            s.layout()->characterRect(waitFrom);
        }
        EXPECT_EQ(s.layout()->pagesWaitFrom(), -1);
        EXPECT_FALSE(s.layout()->showsTypedParagraph());
        const QTextDocument* copy = s.layout()->printCopy();
        EXPECT_EQ(linesInView(s.tx), linesPrinted(copy));
        EXPECT_EQ(linesInView(s.tx), before);
        EXPECT_EQ(s.layout()->documentSize().height(), copy->pageCount() * s.layout()->pagePitch() - TxPageLayout::PageGap);
        scroll->setValue(value);
        EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), shown), 0);
        expectSameMarks(typed, marksFrom(s, place, 1));
        s.tx.setReadOnly(false);
    }
    EXPECT_GE(waited, 2);
}

void aLineSendingAFootOverleafInSight(const QString& rtf, bool byReturn)
{
    PagedControl s(rtf);
    ASSERT_NE(s.layout(), nullptr);
    s.layout()->setMakingAfterEdits(true);
    QTextDocument* doc = s.tx.document();
    QScrollBar* scroll = s.tx.verticalScrollBar();
    const auto settle = [&] {
        QApplication::processEvents();
        s.layout()->waitForPages();
        QApplication::processEvents();
    };
    const auto key = [&](int code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(&s.tx, &press);
    };
    // The text painted in sight, counted in dark pixels; not the caret, which
    // stands shorter on an empty line.
    const auto ink = [&] {
        s.tx.setReadOnly(true);
        const QImage view = s.tx.viewport()->grab().toImage();
        s.tx.setReadOnly(false);
        int dark = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                dark += qGray(view.pixel(x, y)) < 100;
        return dark;
    };
    int seen = 0;
    for (QTextBlock block = doc->begin(); block.isValid() && seen < 3; block = block.next()) {
        if (block.length() < 40)
            continue;
        SCOPED_TRACE(block.position());
        while (doc->isUndoAvailable())
            doc->undo();
        settle();
        // The caret at the paragraph's end, its page's foot at the view's foot.
        QTextCursor c(doc);
        c.setPosition(block.position() + block.length() - 1);
        s.tx.setTextCursor(c);
        s.tx.setFocus();
        const int page = s.layout()->pageAt(s.layout()->characterRect(c.position()).center().y());
        scroll->setValue(int((page + 1) * s.layout()->pagePitch()) - TxPageLayout::PageGap - s.tx.viewport()->height() + 20);
        if (!s.tx.viewport()->rect().contains(s.tx.cursorRect()))
            continue;
        s.tx.viewport()->repaint();
        // Up to the letter that gives the paragraph a line, taken back; or
        // Return, which makes a paragraph a line tall under it.
        QString letter = QStringLiteral("\r");
        if (!byReturn) {
            typeOneLineMore(s, block);
            letter = block.text().right(1);
            key(Qt::Key_Backspace, QString());
            settle();
        }
        const int before = ink();
        key(byReturn ? Qt::Key_Return : Qt::Key_unknown, letter);
        const int waitFrom = s.layout()->pagesWaitFrom();
        if (!s.layout()->showsTypedParagraph() || waitFrom < 0)
            continue;
        ++seen;
        EXPECT_GE(ink(), before);
        EXPECT_EQ(s.layout()->pagesWaitFrom(), waitFrom);
        EXPECT_TRUE(s.layout()->repaginationPending());
        settle();
        EXPECT_EQ(s.layout()->pagesWaitFrom(), -1);
        EXPECT_FALSE(s.layout()->repaginationPending());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(WpDocument::printCopy(doc, s.tx.page()).get()));
    }
    EXPECT_GE(seen, 2);
}

// A line typed (or a paragraph made by Return) that sends what stands at its
// page's foot overleaf with the foot in sight: the keystroke shows from its own layout, laying none of the
// pages out again, and what goes overleaf is still shown, moved down (into
// the page's margin if need be), never hidden; once the pages are made again
// after it (off the GUI thread), the view shows them.
TEST(PageView, ALineThatSendsAPageFootOverleafInSightShowsItTillThePagesAreMade)
{
    // Paragraphs with no rule to keep them, running over the pages' feet.
    QString plain = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs24 ");
    for (int i = 0; i < 30; ++i)
        plain += keptParagraph(shopText(2 + i % 3));
    plain += QStringLiteral("}");
    for (const QString& rtf : {readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")), plain})
        for (const bool byReturn : {false, true}) {
            SCOPED_TRACE(byReturn ? "Return" : "a letter");
            aLineSendingAFootOverleafInSight(rtf, byReturn);
        }
}

// Whatever a person does next while the pages wait for a line typed (selects
// on, jumps to the end or a page down, clicks under the page's foot, takes
// the letters back, starts a paragraph, switches views, prints) finds the
// pages laid out with the letters, and nothing of the text lost.
TEST(PageView, WhatFollowsALineTypedWhileThePagesWaitFindsThemLaidOut)
{
    struct Step {
        const char* what;
        std::function<void(PagedControl&)> act;
    };
    const Step steps[] = {
        {"Shift+Down", [](PagedControl& s) {
             for (int i = 0; i < 60; ++i)
                 QTest::keyClick(&s.tx, Qt::Key_Down, Qt::ShiftModifier);
         }},
        {"Ctrl+End", [](PagedControl& s) { QTest::keyClick(&s.tx, Qt::Key_End, Qt::ControlModifier); }},
        {"Page Down", [](PagedControl& s) {
             QTest::keyClick(&s.tx, Qt::Key_PageDown);
             QTest::keyClick(&s.tx, Qt::Key_PageDown);
         }},
        {"a click at the foot", [](PagedControl& s) {
             s.tx.verticalScrollBar()->setValue(s.tx.verticalScrollBar()->maximum());
             QTest::mouseClick(s.tx.viewport(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(s.tx.viewport()->width() / 3, s.tx.viewport()->height() / 2));
         }},
        {"Ctrl+Z", [](PagedControl& s) {
             for (int i = 0; i < 4; ++i)
                 QTest::keyClick(&s.tx, Qt::Key_Z, Qt::ControlModifier);
         }},
        {"Return", [](PagedControl& s) { QTest::keyClick(&s.tx, Qt::Key_Return); }},
        {"the normal view and back", [](PagedControl& s) {
             s.tx.setViewMode(TxTextControl::NormalView);
             QApplication::processEvents();
             s.tx.setViewMode(TxTextControl::PageView);
         }},
        {"the pages counted to print", [](PagedControl& s) { EXPECT_GT(s.tx.pageCount(), 1); }},
    };
    PagedControl s(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")));
    ASSERT_NE(s.layout(), nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_GE(typeUntilThePagesWait(s), 0);
        step.act(s);
        QApplication::processEvents();
        s.tx.viewport()->grab();
        ASSERT_NE(s.layout(), nullptr);
        const QTextDocument* copy = s.layout()->printCopy();
        EXPECT_EQ(s.layout()->pagesWaitFrom(), -1);
        EXPECT_EQ(copy->characterCount(), s.tx.document()->characterCount());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(copy));
        EXPECT_EQ(s.layout()->documentSize().height(),
                  copy->pageCount() * s.layout()->pagePitch() - TxPageLayout::PageGap);
    }
}

// A letter written in one cell of a table (as the cover letters' designs
// set it), justified, over two pages: a line gained near its top moves the
// rest of the cell down at once, glyphs standing past their lines' ends
// with it, and the pages wait from where the cell runs on overleaf.
TEST(PageView, ALetterInOneCellGainingALineNearItsTopLetsItsFootWait)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Sans;}}\\f0\\fs22 \\trowd\\trgaph0\\cellx9000 ");
    for (int i = 0; i < 24; ++i)
        rtf += QStringLiteral("\\pard\\intbl\\qj\\i %1, y mucho m\\'e1s, fff\\i0\\par ").arg(shopText(2 + i % 2));
    rtf += QStringLiteral("\\pard\\intbl Atentamente\\cell\\row \\pard\\par}");
    PagedControl s(rtf);
    ASSERT_NE(s.layout(), nullptr);
    const QTextBlock block = s.tx.document()->begin().next();
    typeALineInto(s, block);
    ASSERT_TRUE(s.layout()->showsTypedParagraph());
    ASSERT_GE(s.layout()->pagesWaitFrom(), 0);
    s.tx.setReadOnly(true);
    const QImage shown = s.tx.viewport()->grab().toImage();
    const Marks typed = marksFrom(s, block.position(), 1);
    s.layout()->printCopy();
    EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), shown), 0);
    expectSameMarks(typed, marksFrom(s, block.position(), 1));
    EXPECT_EQ(linesInView(s.tx), linesPrinted(s.layout()->printCopy()));
}

// The view switched to the normal view and back while copies are being made
// after each line typed: each page layout's thread ends with it, and the pages
// last made hold all that was typed.
TEST(PageView, SwitchingViewsWhileTheCopyIsMadeLosesNothing)
{
    PagedControl s(keptPagesDocument());
    ASSERT_NE(s.layout(), nullptr);
    QTextDocument* doc = s.tx.document();
    const QTextBlock b = doc->begin().next();
    for (int round = 0; round < 12; ++round) {
        if (s.layout())
            s.layout()->setMakingAfterEdits(true);
        QTextCursor c(doc);
        c.setPosition(b.position() + b.length() - 1);
        s.tx.setTextCursor(c);
        s.tx.setFocus();
        for (int i = 0; i < 30; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(i % 6 ? u'n' : u' ')));
            QApplication::sendEvent(&s.tx, &press);
            if (i % 7 == 0)
                QApplication::processEvents();
        }
        s.tx.setViewMode(round % 2 ? TxTextControl::PageView : TxTextControl::NormalView);
        QApplication::processEvents();
    }
    ASSERT_NE(s.layout(), nullptr);
    s.layout()->waitForPages();
    QApplication::processEvents();
    EXPECT_EQ(s.layout()->printCopy()->toPlainText(), doc->toPlainText());
    EXPECT_EQ(linesInView(s.tx), linesPrinted(WpDocument::printCopy(doc, s.tx.page()).get()));
}

// The pages made off the GUI thread come from a snapshot of the document
// that keeps what a copy of it keeps: its pictures, its paragraph when it is
// empty, its default font; nothing of the document is made on that thread.
QStringList warned;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warned.append(message);
}

TEST(PageView, PagesMadeInTheBackgroundKeepPicturesAndFormats)
{
    QTemporaryDir folder;
    const QString file = bluePicture(folder);
    ASSERT_FALSE(file.isEmpty());
    struct Case {
        const char* name;
        QString rtf;
        bool picture;
    };
    const Case cases[] = {
        {"a picture on the second page of a table", entriesDocument(false), true},
        {"a picture on the second page of paragraphs", keptPagesDocument(), true},
        {"an empty document with a centred paragraph",
         QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\qc\\f0\\fs40\\par}"), false},
    };
    for (const Case& c : cases) {
        PagedControl s(c.rtf);
        ASSERT_NE(s.layout(), nullptr) << c.name;
        QTextDocument* doc = s.tx.document();
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSizeF(15);
        doc->setDefaultFont(font);
        if (doc->characterCount() == 1) {
            QTextCursor all(doc);
            all.select(QTextCursor::Document);
            all.removeSelectedText();
        }
        QString name;
        if (c.picture) {
            int at = -1;
            for (QTextBlock b = doc->begin(); b.isValid() && at < 0; b = b.next())
                if (b.length() > 40 && s.tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).top() + 1) == 1)
                    at = b.position() + 10;
            ASSERT_GE(at, 0) << c.name;
            ASSERT_TRUE(s.tx.insertImage(file, at)) << c.name;
            QTextCursor on(doc);
            on.setPosition(at + 1);
            name = on.charFormat().toImageFormat().name();
            ASSERT_FALSE(name.isEmpty()) << c.name;
        }
        warned.clear();
        const QtMessageHandler before = qInstallMessageHandler(keepWarning);
        s.layout()->repaginateInBackground();
        s.layout()->waitForPages();
        QApplication::processEvents();
        qInstallMessageHandler(before);
        EXPECT_EQ(warned, QStringList()) << c.name;
        const QTextDocument* shown = s.layout()->printCopy();
        ASSERT_NE(shown, nullptr) << c.name;
        const std::unique_ptr<QTextDocument> fresh = WpDocument::printCopy(doc, s.tx.page());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(fresh.get())) << c.name;
        EXPECT_EQ(shown->defaultFont(), fresh->defaultFont()) << c.name;
        EXPECT_EQ(shown->begin().blockFormat(), fresh->begin().blockFormat()) << c.name;
        EXPECT_EQ(shown->begin().charFormat(), fresh->begin().charFormat()) << c.name;
        if (c.picture)
            EXPECT_EQ(shown->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>(),
                      doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>())
                << c.name;
    }
}

// A PDF saved from the page view is made of the pages it shows, brought up to
// the last change (letters shown from their own layout with the pages waiting
// for them, a new paragraph carried into the pages): page for page, it looks
// as a PDF made afresh from the document.
TEST(PageView, APdfSavedFromThePageViewIsThePdfOfTheDocument)
{
    PagedControl s(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")));
    ASSERT_NE(s.layout(), nullptr);
    QTemporaryDir folder;
    // Each page of a PDF drawn small.
    const auto pages = [&](const QByteArray& pdf, const QString& name) {
        QFile file(folder.filePath(name + QStringLiteral(".pdf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
            return std::vector<QImage>();
        file.close();
        ProgramOutput::of(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                     file.fileName(), folder.filePath(name)});
        std::vector<QImage> out;
        const QStringList drawn = QDir(folder.path()).entryList({name + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
        for (const QString& page : drawn)
            out.push_back(QImage(folder.filePath(page)));
        return out;
    };
    QTextDocument* doc = s.tx.document();
    struct Step {
        const char* what;
        std::function<bool()> act;
    };
    const Step steps[] = {
        {"letters that leave their line as it was", [&] {
             QTextCursor c(doc->findBlock(doc->characterCount() / 2));
             c.movePosition(QTextCursor::EndOfBlock);
             s.tx.setTextCursor(c);
             QTest::keyClicks(&s.tx, QStringLiteral("xy"));
             return s.layout()->showsTypedParagraph() && !s.layout()->repaginationPending();
         }},
        {"a line typed that lets the pages wait", [&] { return typeUntilThePagesWait(s) >= 0; }},
        {"a new paragraph", [&] {
             QTest::keyClick(&s.tx, Qt::Key_Return);
             QTest::keyClicks(&s.tx, QStringLiteral("Carnet de conducir B"));
             return true;
         }},
    };
    int step = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        ASSERT_TRUE(st.act());
        const std::vector<QImage> shown = pages(s.tx.save(ETextFormat::Pdf), QStringLiteral("shown%1").arg(step));
        if (shown.empty())
            GTEST_SKIP() << "pdftoppm is not installed";
        const std::vector<QImage> fresh = pages(PdfWriter::write(doc, s.tx.page()), QStringLiteral("fresh%1").arg(step));
        ASSERT_EQ(shown.size(), fresh.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(pixelsApart(shown[i], fresh[i]), 0) << "page " << i + 1;
        ++step;
    }
    const QString text = ProgramOutput::of(QStringLiteral("pdftotext"), {folder.filePath(QStringLiteral("shown2.pdf")), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Carnet de conducir B"))) << text.toStdString();
}

// Characters given another format within a paragraph (a word made bold) are
// laid out in it alone, as letters typed are, and show at once as the pages
// laid out again with the change show them; a change that sets a line of
// another height, or reaches past the paragraph, is the pages' to lay out.
TEST(PageView, CharactersGivenAnotherFormatShowAsThePagesLaidOutAgainShowThem)
{
    const auto with = [](std::function<void(QTextCharFormat&)> set) {
        return [set](QTextCursor& c) {
            QTextCharFormat f;
            set(f);
            c.mergeCharFormat(f);
        };
    };
    const auto bold = with([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    enum Reach { Word, Paragraph, IntoTheNext };
    struct Case {
        const char* name;
        QString rtf;
        Reach reach;
        std::function<void(QTextCursor&)> change;
        bool alone;   // laid out in its paragraph alone
        bool movesPages = false;   // lets the next page's first lines come back: they wait for the pages made again
    };
    const QString resume = readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf"));
    const Case cases[] = {
        {"a word made bold", keptPagesDocument(), Word, bold, true},
        {"a paragraph made bold", keptPagesDocument(), Paragraph, bold, true},
        {"a paragraph made bold, a line more", keptPagesDocument(), Paragraph, bold, true},
        {"a word of a résumé's cell set in italics", resume, Word,
         with([](QTextCharFormat& f) { f.setFontItalic(true); }), true},
        {"a word of a shaded cell underlined", entriesDocument(true), Word,
         with([](QTextCharFormat& f) { f.setFontUnderline(true); }), true},
        {"a word of a boxed cell coloured", entriesDocument(false), Word,
         with([](QTextCharFormat& f) { f.setForeground(QColor(0x2f, 0x55, 0x97)); }), true},
        {"a word set larger", keptPagesDocument(), Word, with([](QTextCharFormat& f) { f.setFontPointSize(20); }),
         true},
        {"a paragraph set smaller", keptPagesDocument(), Paragraph,
         with([](QTextCharFormat& f) { f.setFontPointSize(9); }), true, true},
        {"a word of a résumé's cell set larger", resume, Word,
         with([](QTextCharFormat& f) { f.setFontPointSize(16); }), true},
        {"a paragraph and the next made bold", keptPagesDocument(), IntoTheNext, bold, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PagedControl s(k.rtf);
        ASSERT_NE(s.layout(), nullptr);
        const QTextDocument* doc = s.tx.document();
        QTextBlock target;
        const bool lineMore = std::string(k.name).find("a line more") != std::string::npos;
        for (QTextBlock b = doc->begin(); b.isValid() && !target.isValid(); b = b.next()) {
            if (b.length() < 60 || (!lineMore && s.tx.pageViewPageAt(doc->documentLayout()->blockBoundingRect(b).top() + 1) != 1))
                continue;
            if (lineMore) {
                // One the change gives a line more.
                const int lines = b.layout()->lineCount();
                QTextCursor all(b);
                all.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                k.change(all);
                const bool more = b.layout()->lineCount() > lines;
                s.tx.document()->undo();
                s.layout()->repaginate();
                if (!more)
                    continue;
            }
            target = b;
        }
        ASSERT_TRUE(target.isValid());
        s.tx.verticalScrollBar()->setValue(int(doc->documentLayout()->blockBoundingRect(target).top()) - 150);
        QApplication::processEvents();
        s.tx.setReadOnly(true);
        const QImage before = s.tx.viewport()->grab().toImage();
        s.tx.setReadOnly(false);
        QTextCursor c(target);
        if (k.reach == Word) {
            c.setPosition(target.position() + 12);
            c.select(QTextCursor::WordUnderCursor);
        } else {
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            if (k.reach == IntoTheNext)
                c.setPosition(target.next().position() + 5, QTextCursor::KeepAnchor);
        }
        const int lines = target.layout()->lineCount();
        k.change(c);
        EXPECT_EQ(s.layout()->showsTypedParagraph(), k.alone);
        if (lineMore)
            EXPECT_GT(target.layout()->lineCount(), lines);
        s.tx.setReadOnly(true);
        const QImage shown = s.tx.viewport()->grab().toImage();
        EXPECT_GT(pixelsApart(shown, before), 0);
        s.tx.setReadOnly(false);
        if (k.alone)
            expectShownAsLaidOut(s, target.position(), 8);
        // A fresh copy shows the same; taken back, the view is as before.
        s.layout()->repaginate();
        s.tx.setReadOnly(true);
        if (!k.movesPages)
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), shown), 0);
        s.tx.document()->undo();
        if (!k.movesPages)
            EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), before), 0);
        s.layout()->repaginate();
        EXPECT_EQ(pixelsApart(s.tx.viewport()->grab().toImage(), before), 0);
    }
}

// Edits the view cannot lay out in their paragraph, and Qt reads the
// paragraphs' lines before any paint: a selection across two justified cells
// deleted (their lines, kept for the text before it, were read past its
// end), and Return at the very end of the text (Qt counts the text's last
// mark into the edit). Each keeps the text whole and shows the pages a copy
// made afresh shows, with no warning; so does a list item of the pages
// centred (it took the document's list, not one of the pages', and left its).
TEST(PageView, EditsAcrossCellsAndAtTheEndShowAsThePagesMadeAgain)
{
    const QString justified = QStringLiteral("\\pard\\plain\\intbl\\qj\\f0\\fs20 ")
        + QStringLiteral("Coordin\\'e9 la log\\'edstica de tres almacenes y redise\\'f1\\'e9 las rutas de reparto. ").repeated(4);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                       "\\trowd\\trgaph70\\cellx2000\\cellx9000 ")
        + justified + QStringLiteral("\\cell ") + justified + QStringLiteral("\\cell\\row ")
        + QStringLiteral("\\pard\\plain\\qj\\f0\\fs20 Fin.\\par}");
    struct Case {
        const char* what;
        std::function<void(PagedControl&)> edit;
    };
    const Case cases[] = {
        {"a selection across two cells deleted",
         [](PagedControl& s) {
             QTextCursor c(s.tx.document());
             const int from = s.tx.document()->find(QStringLiteral("tres almacenes")).selectionStart();
             c.setPosition(from);
             c.setPosition(from + 400, QTextCursor::KeepAnchor);
             ASSERT_NE(QTextCursor(s.tx.document()->findBlock(from + 400)).currentTable(), nullptr);
             ASSERT_NE(s.tx.document()->findBlock(from + 400), s.tx.document()->findBlock(from));
             s.tx.setTextCursor(c);
             QTest::keyClick(&s.tx, Qt::Key_Delete);
         }},
        {"a list item centred",
         [](PagedControl& s) {
             QTextCursor c(s.tx.document()->findBlock(s.tx.document()->find(QStringLiteral("Fin.")).selectionStart()));
             // A list made, taken back and made again: the document holds
             // an object more than the pages made of it.
             c.createList(QTextListFormat::ListDisc)->remove(c.block());
             c.createList(QTextListFormat::ListDecimal);
             s.layout()->repaginate();
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             c.mergeBlockFormat(centred);
         }},
        {"Return at the very end",
         [](PagedControl& s) {
             s.tx.moveCursor(QTextCursor::End);
             QTest::keyClick(&s.tx, Qt::Key_Return);
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("n"));
             QApplication::sendEvent(&s.tx, &press);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedControl s(rtf);
        ASSERT_NE(s.layout(), nullptr);
        s.tx.setFocus();
        warned.clear();
        const QtMessageHandler before = qInstallMessageHandler(keepWarning);
        c.edit(s);
        QApplication::processEvents();
        qInstallMessageHandler(before);
        EXPECT_EQ(warned, QStringList());
        const QTextDocument* shown = s.layout()->printCopy();
        EXPECT_EQ(shown->toPlainText(), s.tx.document()->toPlainText());
        const auto fresh = WpDocument::printCopy(s.tx.document(), s.tx.page());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(fresh.get()));
        for (QTextBlock a = shown->begin(), b = fresh->begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next())
            EXPECT_EQ(a.textList() != nullptr, b.textList() != nullptr) << "paragraph at " << a.position();
    }
}

// Qt lays an empty paragraph right before or after a table into the table's
// edge, where it takes no room: a letter typed there, or the last one
// deleted, moves the table, and the lines that go overleaf with it. So with
// the empty line before a break that starts the paragraph after a table.
TEST(PageView, AParagraphBesideATableTypedIntoOrEmptiedMovesTheTable)
{
    QString rows;
    for (int i = 0; i < 70; ++i)
        rows += QStringLiteral("\\trowd\\trgaph70\\cellx2000\\cellx9000 \\pard\\plain\\intbl\\f0\\fs20 %1\\cell "
                               "\\pard\\plain\\intbl\\f0\\fs20 Jefa de almac\\'e9n, turno %1\\cell\\row ")
                    .arg(2000 + i);
    const QString head = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    // Qt sets that line beside the table's last row: the table ends within the
    // text's width. In Verdana the paragraph laid out alone sets the copy's lines.
    const QString narrowRows = QString(rows).replace(QStringLiteral("\\cellx9000"), QStringLiteral("\\cellx8000"));
    const QString verdana = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 ");
    const QString after = QStringLiteral("\\pard\\plain\\f0\\fs20\\par ");
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("\\pard\\plain\\f0\\fs20 Referencias a petici\\'f3n %1.\\par ").arg(i);
    struct Case {
        const char* what;
        QString rtf;
        std::function<void(PagedControl&)> edit;
    };
    const auto typeAt = [](PagedControl& s, int position) {
        QTextCursor c(s.tx.document());
        c.setPosition(position);
        s.tx.setTextCursor(c);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("n"));
        QApplication::sendEvent(&s.tx, &press);
    };
    const Case cases[] = {
        {"a letter typed into the empty paragraph before the table that opens the document",
         head + rows + QStringLiteral("\\pard\\plain\\f0\\fs20 Fin.\\par}"),
         [&](PagedControl& s) { typeAt(s, 0); }},
        {"the only letter of a paragraph before a table deleted",
         head + QStringLiteral("\\pard\\plain\\f0\\fs20 Experiencia\\par\\pard\\plain\\f0\\fs20 x\\par ") + rows
             + QStringLiteral("\\pard\\plain\\f0\\fs20 Fin.\\par}"),
         [](PagedControl& s) {
             QTextCursor c(s.tx.document()->findBlockByNumber(1));
             c.movePosition(QTextCursor::EndOfBlock);
             s.tx.setTextCursor(c);
             QTest::keyClick(&s.tx, Qt::Key_Backspace);
         }},
        {"a letter typed into the empty paragraph after a table",
         head + rows + after + text + QStringLiteral("}"),
         [&](PagedControl& s) {
             typeAt(s, s.tx.document()->find(QStringLiteral("Referencias")).selectionStart() - 1);
         }},
        // Of a paragraph after a table that starts with a line break, Qt lays
        // the empty first line into the table's edge.
        {"a letter typed before the line break that starts the paragraph after a table",
         verdana + narrowRows + QStringLiteral("\\pard\\plain\\f0\\fs20\\line 1990 \\endash 1995\\par ") + text + QStringLiteral("}"),
         [&](PagedControl& s) { typeAt(s, s.tx.document()->find(QStringLiteral("1990")).selectionStart() - 1); }},
        {"the letter before the line break of the paragraph after a table deleted",
         verdana + narrowRows + QStringLiteral("\\pard\\plain\\f0\\fs20 x\\line 1990 \\endash 1995\\par ") + text + QStringLiteral("}"),
         [](PagedControl& s) {
             QTextCursor c(s.tx.document());
             c.setPosition(s.tx.document()->find(QStringLiteral("1990")).selectionStart() - 1);
             s.tx.setTextCursor(c);
             QTest::keyClick(&s.tx, Qt::Key_Backspace);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedControl s(c.rtf);
        ASSERT_NE(s.layout(), nullptr);
        s.tx.setFocus();
        const auto before = linesPrinted(WpDocument::printCopy(s.tx.document(), s.tx.page()).get());
        c.edit(s);
        QApplication::processEvents();
        const auto fresh = WpDocument::printCopy(s.tx.document(), s.tx.page());
        // The edit sends a line to another page.
        const auto pages = [](const std::vector<LineOnPage>& lines) {
            std::vector<int> out;
            for (const LineOnPage& line : lines)
                out.push_back(line.page);
            return out;
        };
        ASSERT_NE(pages(before), pages(linesPrinted(fresh.get())));
        EXPECT_EQ(linesInView(s.tx), linesPrinted(fresh.get()));
        // And once the copy has taken the edit.
        EXPECT_EQ(s.layout()->printCopy()->toPlainText(), s.tx.document()->toPlainText());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(fresh.get()));
    }
}

// A line narrower than its text needs (an indent past the text's edge, a
// letter wider than the room the indent leaves) is laid out by Qt again,
// broken anywhere and as wide as its text, and the rest of its paragraph at
// word boundaries only: a letter typed there shows the lines the print has.
TEST(PageView, ALetterTypedWhereALineIsTooNarrowShowsThePrintsLines)
{
    const QString head = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 ");
    const QString end = QStringLiteral("\\par\\pard\\plain\\f0\\fs20 Fin.\\par}");
    struct Case {
        const char* what;
        QString paragraph;
        QString typed;
    };
    const Case cases[] = {
        {"an indent past the text's edge", QStringLiteral("\\li8600\\fi-600\\tab Experiencia"), QStringLiteral("n")},
        {"a letter wider than the room left", QStringLiteral("\\li8350 iiii"), QStringLiteral("W")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedControl s(head + QStringLiteral("\\pard\\plain\\f0\\fs20 Experiencia\\par\\pard\\plain") + c.paragraph
                       + QStringLiteral("\\f0\\fs20 ") + end);
        ASSERT_NE(s.layout(), nullptr);
        s.tx.setFocus();
        QTextCursor at(s.tx.document()->findBlockByNumber(1));
        s.tx.setTextCursor(at);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.typed);
        QApplication::sendEvent(&s.tx, &press);
        QApplication::processEvents();
        const auto fresh = WpDocument::printCopy(s.tx.document(), s.tx.page());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(fresh.get()));
        EXPECT_EQ(s.layout()->printCopy()->toPlainText(), s.tx.document()->toPlainText());
        EXPECT_EQ(linesInView(s.tx), linesPrinted(fresh.get()));
    }
}

// Qt widens a table's column to what a paragraph of it needs at least (its
// widest letter and its indents): an indent that made a column wider, taken
// back, narrows the column again and moves the text of every row.
TEST(PageView, AnIndentThatWidenedAColumnTakenBackShowsThePrintsLines)
{
    QString rows;
    for (int i = 0; i < 6; ++i)
        rows += QStringLiteral("\\trowd\\trgaph70\\cellx1500\\cellx8504 \\pard\\plain\\intbl%1\\f0\\fs20 A\\'f1o %2 a b c d e f g h i j k l m n o p q r s t u v\\cell "
                               "\\pard\\plain\\intbl\\f0\\fs20 Jefa de almac\\'e9n en el turno de noche, con un equipo de "
                               "doce personas a su cargo y los pedidos de toda la provincia\\cell\\row ")
                    .arg(i == 3 ? QStringLiteral("\\li1400") : QString())
                    .arg(2000 + i);
    PagedControl s(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 ") + rows
                   + QStringLiteral("\\pard\\plain\\f0\\fs20 Fin.\\par}"));
    ASSERT_NE(s.layout(), nullptr);
    s.tx.setFocus();
    const auto printed = [&] { return linesPrinted(WpDocument::printCopy(s.tx.document(), s.tx.page()).get()); };
    const auto before = printed();
    QTextCursor at = s.tx.document()->find(QStringLiteral("2003"));
    at.clearSelection();
    s.tx.setTextCursor(at);
    QTextBlockFormat f;
    f.setLeftMargin(0);
    s.tx.textCursor().mergeBlockFormat(f);
    QApplication::processEvents();
    // The column narrowed: the rows' lines break elsewhere.
    ASSERT_NE(before, printed());
    EXPECT_EQ(linesInView(s.tx), printed());
    EXPECT_EQ(linesPrinted(s.layout()->printCopy()), printed());
    EXPECT_EQ(linesInView(s.tx), printed());
}

// Numbered paragraphs of references in Verdana, as many as told.
QString referencesDocument(int paragraphs)
{
    QString text;
    for (int i = 0; i < paragraphs; ++i)
        text += QStringLiteral("\\pard\\plain\\f0\\fs20 Referencias a petici\\'f3n del puesto n\\'famero %1.\\par ").arg(i);
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 ") + text + QStringLiteral("}");
}

// Rich text of a web page pasted with Ctrl+V at the start of a paragraph.
void pasteHtmlAt(TxTextControl& tx, int paragraph, const QString& html)
{
    tx.setTextCursor(QTextCursor(tx.document()->findBlockByNumber(paragraph)));
    auto* data = new QMimeData;
    data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
    QTest::keyClick(&tx, Qt::Key_V, Qt::ControlModifier);
}

// Each line's left edge as a share of its page's width: where a column of a
// table starts shows in it, as the line breaks may not.
std::vector<long> lineLefts(const QTextDocument* doc, qreal pageWidth)
{
    std::vector<long> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const qreal left = doc->documentLayout()->blockBoundingRect(b).left();
        for (int i = 0; i < b.layout()->lineCount(); ++i)
            out.push_back(std::lround((left + b.layout()->lineAt(i).x()) / pageWidth * 2000.0));
    }
    return out;
}

// Of a copy, the edges of each paragraph's first line, as shares of the
// page's width: how wide each column of a table is, and the table.
std::vector<std::pair<long, long>> firstLineEdges(const QTextDocument* copy)
{
    std::vector<std::pair<long, long>> out;
    const qreal width = copy->pageSize().width();
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        if (b.layout()->lineCount() == 0)
            continue;
        const qreal left = copy->documentLayout()->blockBoundingRect(b).left();
        const QTextLine line = b.layout()->lineAt(0);
        out.emplace_back(std::lround((left + line.x()) / width * 2000.0),
                         std::lround((left + line.x() + line.width()) / width * 2000.0));
    }
    return out;
}

// A table pasted from a web page gives its columns no widths: Qt sizes each
// by the text of its cells, and a letter typed into one cell can move every
// column. Text typed into a cell, or taken out, shows at once; the pages
// made again set the columns as the print does: a cell shorter than another
// of its column, the widest cell of a narrow table (the table widens), one
// whose lines wrap, text taken out till it no longer wraps (the table
// narrows), a table in a cell of another, a cell across two columns. An edit
// the view does not lay out alone, or one elsewhere after it, shows the
// print's cells at once.
TEST(PageView, LettersTypedIntoATableSizedByItsTextShowThePrintsCells)
{
    const QString narrow = QStringLiteral(
        "<table border=\"1\"><tr><td>2018<br>2019</td><td>Jefa de proyectos en una empresa de software</td></tr>"
        "<tr><td>2016</td><td>Analista de sistemas</td></tr></table>");
    const QString wide = QStringLiteral(
        "<table border=\"1\"><tr><td>2018</td><td>Jefa de proyectos en una empresa de software de gesti&oacute;n, "
        "con un equipo de doce personas a su cargo y los pedidos de clientes de toda la provincia</td></tr>"
        "<tr><td>2016</td><td>Analista de sistemas</td></tr></table>");
    const QString nested = QStringLiteral(
        "<table border=\"1\"><tr><td>Periodo</td><td><table border=\"1\"><tr><td>2016</td><td>Analista de "
        "sistemas</td></tr></table></td></tr></table>");
    // Laid out again from an edit in a cell across two columns, Qt shares the
    // width among the columns otherwise than afresh: found by random editing.
    const QString spanned = QStringLiteral(
        "<table border=\"1\"><tr><td>2018<br>2019</td><td><p>Jxyz  Zaraefa de proyectos en una empresa de softwara de la "
        "provincia de H</p><p>\u2030W</p></td></tr><tr><td>2016</td><td>Analista de sistemas</td></tr><tr><td colspan=\"2\">Idiomas: "
        "ingl &eacute;s y franc&eacute;s</td></tr></table>");
    struct Case {
        const char* name;
        QString html;
        const char* after;  // the caret goes after it
        QString typed;      // a letter at a time; \b deletes the one before
    };
    const Case cases[] = {
        {"a cell shorter than another of its column", narrow, "Analista de sistemas", QStringLiteral(" y redes")},
        {"the widest cell of a narrow table", narrow, "empresa de software", QStringLiteral(" libre")},
        {"a cell whose lines wrap", wide, "toda la provincia", QStringLiteral(" de Zaragoza\u2030")},
        {"text that no longer wraps", wide, "toda la provincia", QString(120, QLatin1Char('\b'))},
        {"a table in a cell of another", nested, "Analista de sistemas", QStringLiteral(" y redes")},
        {"a cell across two columns", spanned, "Idiomas", QStringLiteral("\b\b\b")},
        {"a cell across two columns losing a line", spanned, "de H", QString(70, QLatin1Char('\b'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagedControl s(referencesDocument(12));
        ASSERT_NE(s.layout(), nullptr);
        s.tx.setFocus();
        pasteHtmlAt(s.tx, 6, c.html);
        s.layout()->waitForPages();
        QApplication::processEvents();
        QTextCursor at = s.tx.document()->find(QString::fromUtf8(c.after));
        ASSERT_FALSE(at.isNull());
        at.clearSelection();
        s.tx.setTextCursor(at);
        // The view's lines and cells, and the copy it paints, as the print has them.
        const auto asPrinted = [&] {
            const auto copy = WpDocument::printCopy(s.tx.document(), s.tx.page());
            ASSERT_EQ(linesInView(s.tx), linesPrinted(copy.get()));
            ASSERT_EQ(lineLefts(s.tx.document(), s.layout()->pageSize().width()),
                      lineLefts(copy.get(), copy->pageSize().width()));
            ASSERT_EQ(firstLineEdges(s.layout()->printCopy()), firstLineEdges(copy.get()));
        };
        for (const QChar letter : c.typed) {
            if (letter == QLatin1Char('\b'))
                QTest::keyClick(&s.tx, Qt::Key_Backspace);
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, &s.tx, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            QApplication::processEvents();
            // Shown alone in its cell, its text keeps its lines there.
            if (s.layout()->showsTypedParagraph())
                continue;
            asPrinted();
            if (HasFatalFailure())
                return;
        }
        // A letter typed elsewhere.
        s.tx.setTextCursor(QTextCursor(s.tx.document()->findBlockByNumber(1)));
        QTest::keyClicks(&s.tx, QStringLiteral("x"));
        QApplication::processEvents();
        asPrinted();
        if (HasFatalFailure())
            return;
        s.layout()->waitForPages();
        QApplication::processEvents();
        s.layout()->repaginate();
        asPrinted();
        if (HasFatalFailure())
            return;
    }
}

// Qt places a frame floated beside the text (a table pasted from a web page)
// by the order it lays the document out in: laid out again from an edit, it
// can stand elsewhere than in the print, laid out whole.
TEST(PageView, EditsBesideAFloatingTableShowThePrintsPages)
{
    PagedControl s(referencesDocument(40));
    ASSERT_NE(s.layout(), nullptr);
    s.tx.setFocus();
    pasteHtmlAt(s.tx, 30,
                QStringLiteral("<table style=\"float: right\" border=\"1\" width=\"160\"><tr><td>Disponible de "
                               "inmediato para viajar</td></tr></table><p>Texto que rodea la tabla flotante, bastante "
                               "largo para ocupar varias l&iacute;neas a su lado y seguir despu&eacute;s de ella.</p>"));
    const auto printed = [&] { return linesPrinted(WpDocument::printCopy(s.tx.document(), s.tx.page()).get()); };
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        QTextCursor c(s.tx.document()->findBlockByNumber(25 + k));
        s.tx.setTextCursor(c);
        if (k % 3 == 2) {
            QTest::keyClick(&s.tx, Qt::Key_Return);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("nnnn nnnn nnnn"));
            QApplication::sendEvent(&s.tx, &press);
        }
        QApplication::processEvents();
        EXPECT_EQ(linesPrinted(s.layout()->printCopy()), printed());
        EXPECT_EQ(linesInView(s.tx), printed());
    }
}

// Qt's clone of a document with no text gives its paragraph the original's
// list by an object number the clone lacks. All the text of a list item
// deleted leaves such a document: the pages, the mail body and the saved
// file are made of it all the same.
TEST(PageView, TheWholeTextOfAListItemDeletedLeavesAnEmptyItem)
{
    PagedControl s(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Ingl\\'e9s C1\\par}"));
    ASSERT_NE(s.layout(), nullptr);
    QTextDocument* doc = s.tx.document();
    QTextCursor(doc).createList(QTextListFormat::ListDisc);
    s.tx.setFocus();
    s.tx.selectAll();
    QTest::keyClick(&s.tx, Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_TRUE(doc->isEmpty());
    ASSERT_NE(doc->begin().textList(), nullptr);
    const std::unique_ptr<QTextDocument> copy = WpDocument::cloned(doc);
    ASSERT_NE(copy->begin().textList(), nullptr);
    EXPECT_EQ(copy->begin().textList()->format().style(), QTextListFormat::ListDisc);
    s.layout()->repaginate();
    EXPECT_NE(s.layout()->printCopy()->begin().textList(), nullptr);
    EXPECT_FALSE(HtmlWriter::mailBody(doc).isEmpty());
    EXPECT_FALSE(s.tx.saveText(ETextFormat::Rtf).isEmpty());
}

// A right-aligned line whose tab reaches its end: the print sets the space
// after the tab on a line of its own (Qt ends a line with its spaces unless a
// tab filled it), and so does the view, where the caret stands after it.
TEST(PageView, TheSpaceAfterATabThatFillsItsLineStandsOnTheNextLine)
{
    const QString rtf = QString::fromLatin1(
        "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deftab360{\\fonttbl{\\f0\\fnil\\fcharset0 Sans Serif;"
        "}{\\f1\\fnil\\fcharset0 Liberation Sans Unicode MS;}{\\f2\\fnil\\fcharset0 Wingdings;}"
        "{\\f3\\fnil\\fcharset0 Liberation Serif;}{\\f4\\fnil\\fcharset0 Webdings;}}\\paperw11906"
        "\\paperh16837\\margl1134\\margr567\\margt567\\margb567\\widowctrl\\pard\\plain\\qr\\li495\\fi-300"
        "\\sb240\\sa285\\sl312\\slmult1\\f0\\fs18 {\\f4\\fs24 nn\\u9658\\'3f\\'e9n}{\\f1\\fs16\\b \\tab "
        "\\'e9nnnnar\\'edann }{\\f1\\fs24\\b  \\'e9nnn}{\\f1\\fs48\\b Jos\\'e9n Ib\\'e1\\'f1eznn }{\\f1"
        "\\fs48\\b\\i n\\'e9 }{\\f2\\fs24 \\u10146\\'3f}{\\f3\\fs24 \\tab }{\\f3\\fs24\\b Callen nnn nn de la Esperanza 12, 28005 Madrid "
        "\\'b7 Tel\\'e9fono: 600 123 }{\\f3\\fs24\\b\\i 456n\\'e9nn }{\\f3\\fs20\\b\\i nnn\\'e9nnnnnn"
        "\\'e9 n}{\\f3\\fs20\\i nn}{\\f3\\fs20\\i x\\tab  }\\par\\pard\\plain\\f3\\fs20 Fin.\\par}");
    PagedControl s(rtf);
    ASSERT_NE(s.layout(), nullptr);
    const std::unique_ptr<QTextDocument> copy = WpDocument::printCopy(s.tx.document(), s.tx.page());
    const QTextBlock printed = copy->begin();
    const QTextLayout* lines = printed.layout();
    if (lines->lineAt(lines->lineCount() - 1).textStart() != printed.length() - 2)
        GTEST_SKIP() << "the fonts here do not fill the line with the tab";
    EXPECT_EQ(linesInView(s.tx), linesPrinted(copy.get()));
}

// The keep rules weigh only paragraphs that put something on paper: a letter
// typed into a blank paragraph, or the last one deleted, has the pages made
// again even when the paragraph's lines stay as they were.
TEST(PageView, ABlankParagraphTypedIntoOrEmptiedHasThePagesMadeAgain)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < 60; ++i)
        rtf += QStringLiteral("\\pard\\plain\\sa120\\f0\\fs20 Referencias a petici\\'f3n %1.\\par ").arg(i);
    rtf += QStringLiteral("\\pard\\plain\\sa120\\f0\\fs20 \\par \\pard\\plain\\sa120\\f0\\fs20 x\\par "
                          "\\pard\\plain\\sa120\\f0\\fs20 Fin.\\par}");
    struct Case {
        const char* what;
        int paragraph;
        bool backspace;
    };
    const Case cases[] = {
        {"a letter typed into a blank paragraph", 60, false},
        {"the only letter of a paragraph deleted", 61, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PagedControl s(rtf);
        ASSERT_NE(s.layout(), nullptr);
        QTextCursor c(s.tx.document()->findBlockByNumber(k.paragraph));
        c.movePosition(QTextCursor::EndOfBlock);
        s.tx.setTextCursor(c);
        s.tx.setFocus();
        s.layout()->setMakingAfterEdits(true);
        if (k.backspace) {
            QTest::keyClick(&s.tx, Qt::Key_Backspace);
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("n"));
            QApplication::sendEvent(&s.tx, &press);
        }
        ASSERT_TRUE(s.layout()->showsTypedParagraph());
        EXPECT_TRUE(s.layout()->repaginationPending());
    }
}

