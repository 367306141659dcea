/*
 * Checks the print previews at three levels: the arithmetic that fits, zooms and scrolls a page,
 * the pane that draws one document, and the windows and commands that hold such panes. Sample RTF
 * texts go in, and page numbers, zoom states, enabled commands and the window's answer come out,
 * where 6 means print and 7 means leave. A modal window blocks its caller, so those tests register
 * their steps with whenModalShows before they open it. The modal hook is shared by the whole
 * process, so tests that need real windows switch the recorder off and put it back at the end.
 */
#include "PdfInfo.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/GString.h"
#include "dispatch/CDispatch.h"
#include "dispatch/CNewDispatchData.h"
#include "dispatch/INewDispatchController.h"
#include "AnswerDispatch.h"
#include "editor/CPrintPreviewer.h"
#include "wordproc/CTxText.h"
#include "model/wordproc/ETextFormat.h"
#include "wordproc/TxTextControl.h"
#include "printing/CPreview.h"
#include "printing/CPrintPreview.h"
#include "printing/CShowPrintPreview.h"
#include "printing/PreviewGeometry.h"
#include "printing/UPrintPreview.h"
#include "services/GApp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace PreviewGeometry;

namespace {

// A résumé whose three pages are ended by page breaks, and one long enough to
// run onto a second page by itself.
const QString kThreePages = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                           "Primera hoja del curr\\u237?culo\\par\\page "
                                           "Segunda hoja: experiencia\\par\\page "
                                           "Tercera hoja: idiomas\\par}");
// Has no page break and only two short paragraphs, so it stays on one page. It plays the cover
// letter beside the three-page résumé, and the differing page counts tell which of the two a
// window is showing.
const QString kOnePage = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                        "Estimada Laura:\\par Les escribo por la oferta.\\par}");

// Builds a text without a single page break, so its page count depends on layout alone. Paragraphs
// are numbered from 1, and a count of 0 gives a valid but empty document.
QString longText(int paragraphs)
{
    // Opens the RTF group that the return statement closes. The loop must only add text between
    // the two, or the braces no longer balance.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 0; i < paragraphs; ++i)
        rtf += QStringLiteral("P\\u225?rrafo %1 de la experiencia en log\\u237?stica y transporte, con "
                              "responsabilidad sobre equipos y presupuestos.\\par ")
                   .arg(i + 1);
    // The closing brace ends the group opened in the first line of the function.
    return rtf + QStringLiteral("}");
}

// Sends the key straight to the widget, so neither focus nor an active window is needed. Only the
// press is sent, and it has been handled when the call returns.
void press(QWidget* widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
}

// Presses the left button at the middle of the widget: one of 300 by 400 is hit at (150, 200). No
// release follows, so this only suits widgets that act on the press, as the page box does.
void clickOn(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
}

// The windows are shown for real while it lives, instead of being answered by the recorder.
struct RealModals {
    // With no hook installed, a modal window really opens and blocks until something closes it. A
    // test that uses this must therefore have its closing steps registered first.
    RealModals() { GModalHook::install(nullptr); }
    // Runs on every way out of the test, also when a failed ASSERT returns early, so later tests
    // find the recorder in place.
    ~RealModals() { TestSupport::installModalRecorder(); }
};

} // namespace

// The last two cases lie outside the document. Page 4 of 3 can only go back and page 0 of 3 can
// only go on, and for both the page painted falls back to 1 instead of the nearest valid one.
TEST(PreviewGeometry, PageButtonsFollowThePageAndTheCount)
{
    struct Case {
        int page, pages;
        bool previous, next;
        int painted;
    };
    const Case cases[] = {
        {1, 1, false, false, 1}, {1, 3, false, true, 1}, {2, 3, true, true, 2},
        {3, 3, true, false, 3},  {4, 3, true, false, 1}, {0, 3, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " of " << c.pages);
        EXPECT_EQ(hasPreviousPage(c.page), c.previous);
        EXPECT_EQ(hasNextPage(c.page, c.pages), c.next);
        EXPECT_EQ(pageToPaint(c.page, c.pages), c.painted);
    }
    // Two blanks stand on each side of " de ".
    EXPECT_EQ(pageText(QStringLiteral("Página"), 2, QStringLiteral(" de "), 3), QStringLiteral("Página 2  de  3"));
}

// Traces the box by hand. Whole page: 12400 - 400 = 12000 high, and 12000 / 1.41416 gives 8486
// wide. Page width: 12555 - 255 - 400 = 11900 wide, and 11900 * 1.41416 gives 16829 high. The zoom
// is the box as a percentage of the paper, so 8486 / 11906 gives 71. A container smaller than the
// 400 margin gives an empty box, not a negative one.
TEST(PreviewGeometry, PageBoxAndZoomFactorInEachState)
{
    const double a4 = 16837.0 / 11906.0;
    struct Case {
        const char* what;
        int state, containerW, containerH, bar;
        Box box;
        int zoom;
    };
    const Case cases[] = {
        // Whole page: as high as the container less 400, the width by the aspect.
        {"whole page", WholePage, 20000, 12400, 255, {8486, 12000}, 71},
        // Page width: as wide as the container less the bar and 400, the height by the aspect.
        {"page width", PageWidth, 12555, 12400, 255, {11900, 16829}, 100},
        {"tiny window", WholePage, 300, 300, 255, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Box box = pageBox(c.state, c.containerW, c.containerH, c.bar, a4);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
        EXPECT_EQ(zoomFactor(box, 11906, 16837), c.zoom);
    }
    // The smaller of the two ratios wins, each rounded.
    EXPECT_EQ(zoomFactor({5953, 16837}, 11906, 16837), 50);
    // Here the width alone would allow 100, but the height only 8419 / 16837, which rounds to 50.
    EXPECT_EQ(zoomFactor({11906, 8419}, 11906, 16837), 50);
    // A paper width of zero cannot be divided by, so the answer is the normal zoom of 100.
    EXPECT_EQ(zoomFactor({11906, 16837}, 0, 16837), 100);
}

// A range exists only in the page width state and only when the page is strictly taller than its
// container. The maximum is the overhang, the start value half of it, and the steps a tenth and a
// twentieth: 16000 - 10000 gives 6000, 3000, 600 and 300. With an overhang of 1 the half rounds
// down to 0, but both steps stay at 1 so that the bar can still move.
TEST(PreviewGeometry, ScrollRangeIsGuardedAndNotLimitedTo16Bits)
{
    struct Case {
        const char* what;
        int state, boxH, containerH;
        bool shown;
        int maximum, value, large, small;
    };
    const Case cases[] = {
        {"whole page never scrolls", WholePage, 20000, 10000, false, 0, 0, 0, 0},
        {"page as tall as the window", PageWidth, 10000, 10000, false, 0, 0, 0, 0},
        {"page shorter than the window", PageWidth, 8000, 10000, false, 0, 0, 0, 0},
        {"ordinary page", PageWidth, 16000, 10000, true, 6000, 3000, 600, 300},
        {"beyond 32767 twips", PageWidth, 60000, 10000, true, 50000, 25000, 5000, 2500},
        {"one twip taller", PageWidth, 10001, 10000, true, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScrollRange r = scrollRange(c.state, c.boxH, c.containerH);
        EXPECT_EQ(r.shown, c.shown);
        EXPECT_EQ(r.maximum, c.maximum);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.largeChange, c.large);
        EXPECT_EQ(r.smallChange, c.small);
    }
}

// The page travels its overhang plus 400, which leaves a gap of 200 at either end. For 16000 in
// 10000 the travel is 6400, so half way the top is 200 - 3200 = -3000 and at the end 200 - 6400 =
// -6200. A value above the maximum counts as the maximum. In the huge case, value times travel is
// far beyond 32 bits, so the sum must not be done in a plain 32-bit product.
TEST(PreviewGeometry, ScrollingKeepsThePageInView)
{
    struct Case {
        const char* what;
        int boxH, containerH, value, maximum, top;
    };
    const Case cases[] = {
        {"at the start the page's head is 200 down", 16000, 10000, 0, 6000, 200},
        {"half way", 16000, 10000, 3000, 6000, 200 - 3200},
        // The page's foot stands 200 above the container's: the page never leaves the window.
        {"at the end", 16000, 10000, 6000, 6000, 10000 - 16000 - 200},
        {"beyond the end is the end", 16000, 10000, 9000, 6000, 10000 - 16000 - 200},
        {"a huge page stays in view too", 300000, 10000, 290000, 290000, 10000 - 300000 - 200},
        {"no range: centred", 8000, 10000, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int top = pageTop(c.boxH, c.containerH, c.value, c.maximum);
        EXPECT_EQ(top, c.top);
        // These two bounds hold for every case, whatever the exact position: the foot lies below
        // the container's upper edge and the head above its lower edge.
        EXPECT_GT(top + c.boxH, 0) << "some of the page is visible";
        EXPECT_LT(top, c.containerH);
    }
}

// A state of 0 toggles to page width, so a pane whose state was not set yet behaves as if it
// showed the whole page.
TEST(PreviewGeometry, ZoomStateMachineToggles)
{
    EXPECT_EQ(toggled(WholePage), PageWidth);
    EXPECT_EQ(toggled(PageWidth), WholePage);
    EXPECT_EQ(toggled(0), PageWidth);
}

// Follows one pane through both zoom states, each step starting from where the previous one ended.
// The pane is sized, loaded and shown before anything is measured, because visibility and geometry
// are only meaningful once the pending events are handled.
TEST(PrintPreviewPane, ClicksZoomAndScrollOnTheWidgets)
{
    UPrintPreview pane;
    pane.resize(700, 500);
    pane.load(kThreePages);
    pane.show();
    TestSupport::settleEvents();
    ASSERT_EQ(pane.State(), WholePage);
    EXPECT_EQ(pane.PageCount(), 3);
    EXPECT_FALSE(pane.ScrollBar()->isVisible());
    EXPECT_TRUE(pane.canZoomIn());
    EXPECT_FALSE(pane.canZoomOut());
    // The whole page fits the container and the zoom makes it fill the box.
    const QRect whole = pane.PageBox()->geometry();
    // Compares the shape with some tolerance, since whole pixels cannot keep the A4 ratio exactly.
    EXPECT_LE(whole.height(), pane.Container()->height());
    EXPECT_NEAR(double(whole.height()) / whole.width(), 16837.0 / 11906.0, 0.02);
    // The zoom worked out for the box must also have reached the text control, or the page would
    // be drawn at another scale than its frame.
    EXPECT_EQ(pane.TextControl()->printZoomFactor(), pane.ZoomFactor());
    EXPECT_FALSE(pane.PageImage().isNull());
    EXPECT_EQ(pane.PageBox()->toolTip(), GString::rcString(6601));

    clickOn(pane.PageBox());
    EXPECT_EQ(pane.State(), PageWidth);
    EXPECT_TRUE(pane.ScrollBar()->isVisible());
    // Zooming in starts at the middle of the page, the same half-way value that scrollRange gives.
    EXPECT_EQ(pane.ScrollBar()->value(), pane.ScrollBar()->maximum() / 2);
    EXPECT_GT(pane.PageBox()->width(), whole.width());
    EXPECT_EQ(pane.PageBox()->toolTip(), GString::rcString(6600));
    EXPECT_GT(pane.ZoomFactor(), 0);
    pane.ScrollBar()->setValue(pane.ScrollBar()->maximum());
    // Kept for two checks: the foot of the page at the end of the scroll, and the old width that
    // the resize below must exceed.
    const QRect atEnd = pane.PageBox()->geometry();
    EXPECT_GT(atEnd.bottom(), 0) << "the page's foot is still in view";
    EXPECT_LE(atEnd.bottom(), pane.Container()->height());
    // Back at the start, the gap above the page's head leaves the box a little below the
    // container's upper edge.
    pane.ScrollBar()->setValue(0);
    EXPECT_GT(pane.PageBox()->y(), 0);

    // A resize keeps the zoom state and refits the page.
    pane.resize(900, 600);
    EXPECT_EQ(pane.State(), PageWidth);
    EXPECT_GT(pane.PageBox()->width(), atEnd.width());

    // A double click is one more click: press, then double click, ends where it began.
    clickOn(pane.PageBox());
    EXPECT_EQ(pane.State(), WholePage);
    EXPECT_FALSE(pane.ScrollBar()->isVisible());
}

// Loads each text into the pane and also saves it as PDF, then compares the page counts. The three
// texts cover a single page, forced breaks and breaks made by the layout alone.
TEST(PrintPreviewPane, ShowsAsManyPagesAsOurPdf)
{
    // The page count of the PDF comes from an external tool, so without it there is nothing to
    // compare with and the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    // The folder is deleted with this object. Each round writes the same file name again, so the
    // PDF must be counted before the next text is saved.
    QTemporaryDir dir;
    for (const QString& rtf : {kOnePage, kThreePages, longText(80)}) {
        CTxText host;
        host.TextControl()->load(rtf, ETextFormat::Rtf, false);
        const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
        ASSERT_TRUE(host.TextControl()->saveToFile(pdf, ETextFormat::Pdf));
        UPrintPreview pane;
        pane.resize(600, 500);
        pane.load(rtf);
        SCOPED_TRACE(pane.PageCount());
        EXPECT_EQ(pane.PageCount(), PdfInfo::pages(pdf));
        // Every page can be reached and drawn.
        for (int page = 2; page <= pane.PageCount(); ++page)
            pane.nextPage();
        // The loop steps forward one time fewer than there are pages: with 3 pages it runs for 2
        // and 3. Ending on the last page shows that no step was lost.
        EXPECT_EQ(pane.Page(), pane.PageCount());
        EXPECT_FALSE(pane.hasNextPage());
    }
}

// Opens the window once for each way of closing it. Type 1 offers printing and answers 6 for it;
// type 0 hides those commands. Exit, Escape and the close box all give 7, so a caller only has to
// look for 6.
TEST(PreviewWindow, AnswersAndPagesOfOneText)
{
    RealModals real;
    CTxText host;
    host.TextControl()->load(kThreePages, ETextFormat::Rtf, false);
    struct Case {
        const char* what;
        int type;
        std::function<void(CPreview&)> steps;
        int answer;
    };
    const Case cases[] = {
        {"exit", 0, [](CPreview& w) { w.Command(7)->trigger(); }, 7},
        {"escape", 0, [](CPreview& w) { press(w.Pages(), Qt::Key_Escape); }, 7},
        {"close box", 0, [](CPreview& w) { w.reject(); }, 7},
        {"print", 1, [](CPreview& w) { w.Command(2)->trigger(); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPreview window;
        window.Create(c.type, false, GString::rcString(8600), QIcon(), host.TextControl(), nullptr,
                      GString::rcString(8602), GString::rcString(8603), GString::rcString(8604),
                      GString::rcString(8605), GString::rcString(8601), GString::rcString(2002),
                      GString::rcString(8606), GString::rcString(8607), false, QString());
        // Asked of the action, not of a widget, so the result is valid although the window has not
        // opened yet.
        EXPECT_EQ(window.Command(2)->isVisible(), c.type == 1);
        EXPECT_EQ(window.Command(1)->isVisible(), c.type == 1);
        EXPECT_EQ(window.Command(2)->text(), QStringLiteral("Imprimir"));
        EXPECT_EQ(window.PageText(), QStringLiteral("Página 1 de 3"));
        EXPECT_FALSE(window.Command(4)->isEnabled());
        EXPECT_TRUE(window.Command(5)->isEnabled());
        EXPECT_TRUE(window.Command(9)->isEnabled());
        EXPECT_FALSE(window.Command(10)->isEnabled());
        // Shows that the answer came from the steps and not from a window that returned without
        // being shown.
        bool stepsRan = false;
        TestSupport::whenModalShows([&](QDialog*) {
            stepsRan = true;
            c.steps(window);
        });
        // Blocks until the registered steps close the window, so everything they need must be set
        // up above.
        EXPECT_EQ(window.printPreview(), c.answer);
        EXPECT_TRUE(stepsRan);
    }
    // The control's zoom is back to normal once the window is gone.
    EXPECT_EQ(host.TextControl()->printZoomFactor(), 100);
}

// The steps share one window and build on each other: the pages run 2, 3, 3, 1, 1, 3, 2 from a
// start at 1. Reordering or removing a row changes what the later rows expect. The window is never
// opened as a modal one, so the recorder can stay installed.
TEST(PreviewWindow, KeysAndButtonsMoveThroughThePages)
{
    CTxText host;
    host.TextControl()->load(kThreePages, ETextFormat::Rtf, false);
    CPreview window;
    window.Create(1, false, QStringLiteral("x"), QIcon(), host.TextControl(), nullptr, QStringLiteral("Imprimir"),
                  QStringLiteral("Siguiente"), QStringLiteral("Anterior"), QStringLiteral("Salir"),
                  QStringLiteral("Página"), QStringLiteral(" de "), QStringLiteral("Ampliar"),
                  QStringLiteral("Reducir"), true, QStringLiteral("Aviso"));
    window.resize(800, 600);
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
        bool previous, next;
    };
    const Step steps[] = {
        {"next button", [&] { window.Command(5)->trigger(); }, 2, true, true},
        {"page down", [&] { press(window.Pages(), Qt::Key_PageDown); }, 3, true, false},
        {"page down at the end stays", [&] { press(window.Pages(), Qt::Key_PageDown); }, 3, true, false},
        {"home", [&] { press(window.Pages(), Qt::Key_Home); }, 1, false, true},
        {"page up at the start stays", [&] { press(window.Pages(), Qt::Key_PageUp); }, 1, false, true},
        {"end", [&] { press(window.Pages(), Qt::Key_End); }, 3, true, false},
        {"previous button", [&] { window.Command(4)->trigger(); }, 2, true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(window.Pages()->Page(), s.page);
        EXPECT_EQ(window.Command(4)->isEnabled(), s.previous);
        EXPECT_EQ(window.Command(5)->isEnabled(), s.next);
        // The separator passed above brings its own blanks and pageText adds one on each side,
        // hence the double blanks here.
        EXPECT_EQ(window.PageText(), QStringLiteral("Página %1  de  3").arg(s.page));
    }
    // The zoom buttons toggle the state as a click on the page does.
    window.Command(9)->trigger();
    EXPECT_EQ(window.Pages()->State(), PageWidth);
    // Only the zoom command that would change the state is enabled, so the two swap at each
    // toggle.
    EXPECT_FALSE(window.Command(9)->isEnabled());
    EXPECT_TRUE(window.Command(10)->isEnabled());
    window.Command(10)->trigger();
    EXPECT_EQ(window.Pages()->State(), WholePage);
    // The window itself is not shown, so isVisible would be false in any case. isVisibleTo tells
    // whether the band would appear together with its window.
    EXPECT_TRUE(window.MessageBand()->isVisibleTo(&window));
    EXPECT_EQ(window.MessageBand()->text(), QStringLiteral("Aviso"));
}

// Each case gets a fresh window, as a closed one has already given its answer. The second tab is
// only hidden when there is no cover letter: it still exists and keeps its title, so index 1 stays
// valid.
TEST(DispatchPreviewWindow, TabsCommandsAndAnswers)
{
    RealModals real;
    struct Case {
        const char* what;
        bool coverTab;
        std::function<void(CPrintPreview&)> steps;
        int answer;
    };
    const Case cases[] = {
        {"print", true, [](CPrintPreview& w) { w.command(CPrintPreview::Print)->trigger(); }, 6},
        {"exit", true, [](CPrintPreview& w) { w.command(CPrintPreview::Exit)->trigger(); }, 7},
        {"close box", false, [](CPrintPreview& w) { w.reject(); }, 7},
        {"escape", false, [](CPrintPreview& w) { press(w.resumePreview(), Qt::Key_Escape); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPrintPreview window;
        window.initGUI(kThreePages, kOnePage, c.coverTab);
        EXPECT_EQ(window.tabs()->isTabVisible(1), c.coverTab);
        EXPECT_EQ(window.tabs()->tabText(0), QStringLiteral("Currículo"));
        EXPECT_EQ(window.tabs()->tabText(1), QStringLiteral("Carta de Presentación"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Vista preliminar"));
        TestSupport::whenModalShows([&](QDialog*) { c.steps(window); });
        EXPECT_EQ(window.printPreview(), c.answer);
    }
}

// The commands are shared by two panes, so their enabled state must follow the tab in front. The
// résumé is moved to page 3 and zoomed first; the cover letter must then show its own state, not
// the one left by the résumé.
TEST(DispatchPreviewWindow, CommandsActOnTheTabInFront)
{
    CPrintPreview window;
    window.initGUI(kThreePages, kOnePage, true);
    window.resize(900, 700);
    window.show();
    // Reads the action afresh at each call, because its state changes with every command and tab
    // switch.
    auto enabled = [&](int id) { return window.command(id)->isEnabled(); };
    EXPECT_TRUE(enabled(CPrintPreview::Print));
    EXPECT_TRUE(enabled(CPrintPreview::Exit));
    EXPECT_FALSE(enabled(CPrintPreview::PreviousPage));
    EXPECT_TRUE(enabled(CPrintPreview::NextPage));
    EXPECT_TRUE(enabled(CPrintPreview::ZoomIn));
    EXPECT_FALSE(enabled(CPrintPreview::ZoomOut));
    window.execute(CPrintPreview::NextPage);
    window.execute(CPrintPreview::NextPage);
    EXPECT_EQ(window.resumePreview()->Page(), 3);
    EXPECT_FALSE(enabled(CPrintPreview::NextPage));
    EXPECT_EQ(window.PageText(), QStringLiteral("Página 3 de 3"));
    window.execute(CPrintPreview::ZoomIn);
    EXPECT_EQ(window.resumePreview()->State(), PageWidth);
    EXPECT_TRUE(enabled(CPrintPreview::ZoomOut));

    // The cover letter: one page, whole page, and the résumé keeps its own page.
    window.tabs()->setCurrentIndex(1);
    EXPECT_EQ(window.selectedPreview(), window.coverLetterPreview());
    // The cover pane was behind the other tab until now, and must still have been given the full
    // size.
    EXPECT_EQ(window.coverLetterPreview()->size(), window.resumePreview()->size());
    EXPECT_FALSE(enabled(CPrintPreview::PreviousPage));
    EXPECT_FALSE(enabled(CPrintPreview::NextPage));
    EXPECT_TRUE(enabled(CPrintPreview::ZoomIn));
    EXPECT_EQ(window.PageText(), QStringLiteral("Página 1 de 1"));
    // A letter of one page has nowhere to go, and the key must not reach the résumé behind it
    // either.
    press(window.coverLetterPreview(), Qt::Key_PageDown);
    EXPECT_EQ(window.coverLetterPreview()->Page(), 1);
    EXPECT_EQ(window.resumePreview()->Page(), 3);
}

// The cover text is loaded although its tab is hidden. Its pane must stay on page 1 in the whole
// page state while the commands change the résumé.
TEST(DispatchPreviewWindow, WithoutTheCoverTabEveryCommandActsOnTheResume)
{
    CPrintPreview window;
    window.initGUI(kThreePages, kOnePage, false);
    window.execute(CPrintPreview::NextPage);
    window.execute(CPrintPreview::ZoomIn);
    EXPECT_EQ(window.resumePreview()->Page(), 2);
    EXPECT_EQ(window.resumePreview()->State(), PageWidth);
    EXPECT_EQ(window.coverLetterPreview()->Page(), 1);
    EXPECT_EQ(window.coverLetterPreview()->State(), WholePage);
}

namespace {

// Takes the place of the real print action and prints nothing; the number of runs shows whether
// the previewer asked for printing.
class CountingAction : public IAction {
public:
    void Create(const QVariant&) override {}
    void exe() override { ++runs; }
    int runs = 0;
};

} // namespace

// Runs the command three ways: with real windows, with a recorded answer and without a dispatch.
// The printer action may run only after the answer 6.
TEST(PrintPreviewerCommand, PrintsOnlyWhenPrintWasChosen)
{
    RealModals real;
    // Starts from an empty folder, since a run that stopped at a failed ASSERT does not reach the
    // removal at the end.
    QDir(GApp::DispatchPath()).removeRecursively();
    QDir().mkpath(GApp::DispatchPath());
    CDispatch dispatch;
    dispatch.Create(0, nullptr, nullptr, nullptr);
    finishAnswerDispatch(dispatch, QStringLiteral("Ventas"), kThreePages, kOnePage);
    struct Case {
        const char* what;
        int command;
        int printed;
    };
    const Case cases[] = {{"print", CPrintPreview::Print, 1}, {"exit", CPrintPreview::Exit, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new counter for each case, so the expected number is 0 or 1 and not a running total.
        // The test keeps its own pointer to read the count after the command has run.
        auto printer = std::make_shared<CountingAction>();
        CPrintPreviewer previewer([&] { return &dispatch; }, printer);
        previewer.Create(QVariant());
        int pages = 0;
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* window = qobject_cast<CPrintPreview*>(shown);
            ASSERT_TRUE(window);
            // Copied out while the window is open, because it is checked only after exe has
            // returned.
            pages = window->resumePreview()->PageCount();
            window->command(c.command)->trigger();
        });
        previewer.exe();
        EXPECT_EQ(pages, 3);
        EXPECT_EQ(printer->runs, c.printed);
    }
    // Answered through the modal hook as the other windows' tests do: 6 prints.
    {
        auto printer = std::make_shared<CountingAction>();
        CPrintPreviewer previewer([&] { return &dispatch; }, printer);
        // From here the recorder answers instead of a real window. Old requests are cleared and
        // the answer set before the command runs, so that exactly one request is expected.
        TestSupport::installModalRecorder();
        TestSupport::modalRequests().clear();
        TestSupport::setModalAnswer(6);
        previewer.exe();
        // Puts back both the neutral answer and the empty hook, the state the enclosing RealModals
        // began with.
        TestSupport::setModalAnswer(0);
        GModalHook::install(nullptr);
        // Must stop the test on failure, since the next lines index the first request.
        ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
        EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("CPrintPreview"));
        EXPECT_EQ(TestSupport::modalRequests()[0].text, QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(printer->runs, 1);
    }
    // No active dispatch: nothing opens.
    auto printer = std::make_shared<CountingAction>();
    // The cast fixes the lambda's return type as a dispatch pointer; a bare nullptr would make it
    // nullptr_t.
    CPrintPreviewer none([] { return static_cast<CDispatch*>(nullptr); }, printer);
    none.exe();
    EXPECT_EQ(printer->runs, 0);
    QDir(GApp::DispatchPath()).removeRecursively();
}

// Clicks the résumé's link and reads the window that opens. Three pages prove that it shows the
// résumé, as the cover letter has only one.
TEST(ShowPrintPreview, ZoomLinkOpensThePreviewOfItsText)
{
    RealModals real;
    QWidget form;
    auto* coverLabel = new QLabel(&form);
    auto* resumeLabel = new QLabel(&form);
    CTxText cover, resume;
    cover.TextControl()->load(kOnePage, ETextFormat::Rtf, false);
    resume.TextControl()->load(kThreePages, ETextFormat::Rtf, false);
    const auto links = GTxText::makeZoomInLinks(cover.TextControl(), resume.TextControl(), coverLabel, resumeLabel, &form);
    ASSERT_TRUE(links.first && links.second);
    EXPECT_EQ(resumeLabel->text(), QStringLiteral("Zoom"));
    QString seen;
    bool printShown = true;
    TestSupport::whenModalShows([&](QDialog* shown) {
        auto* window = qobject_cast<CPreview*>(shown);
        ASSERT_TRUE(window);
        seen = window->PageText();
        printShown = window->Command(2)->isVisible();
        window->Command(7)->trigger();
    });
    // A whole click, press and release, unlike clickOn, which sends the press alone.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(resumeLabel, &down);
    // The window opens and is closed by the steps above before the checks run, so the captured
    // values are already filled in.
    QApplication::sendEvent(resumeLabel, &up);
    EXPECT_EQ(seen, QStringLiteral("Página 1 de 3"));
    EXPECT_FALSE(printShown);
}
