/*
 * Checks how a picture box builds a small HTML page around an image address, and how that address
 * is turned into picture bytes. The view emits a request object, a connected handler fills it in,
 * and the sender reads the answer from the same object once the emit returns. The tests play both
 * sides: they emit requests to the loader by hand, and they act as host for a page whose links are
 * then clicked with synthetic mouse events.
 */
#include "TestSupport.h"
#include "controls/CImageBoxLoader.h"
#include "controls/UImageBox.h"
#include "core/GString.h"
#include "widgets/html/HtmlView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using TestSupport::ReportRecorder;

namespace {

// The result is compared for equality with the box's HTML, so the spaces before the closing head
// tag and after the image's closing quote count too.
QString page(const char* color, const QString& url)
{
    return QStringLiteral("<html><head><style>body {margin:0;}</style> </head><body bgcolor=\"") + QLatin1String(color)
        + QStringLiteral("\"><img src=\"") + url + QStringLiteral("\" > </body></html>");
}

// The request lives on the stack and is passed by pointer, which works because a direct connection
// runs the handler inside the emit. The returned copy therefore already holds the answer, and a
// request nobody took comes back with answered still false.
HtmlLoadRequest ask(HtmlView& view, int type, const QString& url)
{
    HtmlLoadRequest request;
    request.dataType = type;
    request.url = url;
    emit view.OnLoadData(&request);
    return request;
}

// Presses and releases the mouse on the character at the position of the page.
void clickAt(HtmlView& view, int position)
{
    QTextBrowser* browser = view.textBrowser();
    QTextCursor cursor(browser->document());
    cursor.setPosition(position);
    // The cursor rectangle sits on the boundary before the character, so three pixels to the right
    // move the point onto the glyph itself.
    const QPoint at = browser->cursorRect(cursor).center() + QPoint(3, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, browser->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, browser->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Both events are needed at the same point, since the browser follows a link on release and
    // only when the press hit it.
    QApplication::sendEvent(browser->viewport(), &press);
    QApplication::sendEvent(browser->viewport(), &release);
}

} // namespace

TEST(UImageBox, PageCarriesTheHoldersColourOrTheForcedOne)
{
    QWidget window;
    QPalette white = window.palette();
    white.setColor(window.backgroundRole(), Qt::white);
    window.setPalette(white);
    UImageBox box(&window);
    EXPECT_EQ(box.getHtml(QStringLiteral("resid:120")), page("#FFFFFF", QStringLiteral("resid:120")));

    // The low byte is red here, so 0x0000FF must come out as #FF0000. The window turns green right
    // after, which shows that a forced colour wins over the palette.
    box.forceBackColorTo(0x0000FF); // red as an RGB value
    white.setColor(window.backgroundRole(), Qt::green);
    window.setPalette(white);
    EXPECT_EQ(box.getHtml(QStringLiteral("resid:7")), page("#FF0000", QStringLiteral("resid:7")));
    EXPECT_EQ(box.getHtml(QStringLiteral("/tmp/a.png")), page("#FF0000", QStringLiteral("/tmp/a.png")));
}

TEST(UImageBox, ShowsTheResourcePicture)
{
    QWidget window;
    QPalette white = window.palette();
    white.setColor(window.backgroundRole(), Qt::white);
    window.setPalette(white);
    window.resize(80, 80);
    auto* box = new UImageBox(&window);
    box->setGeometry(0, 0, 80, 80);
    box->loadImageFromRes(120);
    window.show();
    // Grabbing renders the box into a pixmap, so the pixels don't depend on what covers the window
    // on screen.
    const QImage shot = box->grab().toImage();
    // The person's head lies in the middle of the picture's upper half, on white.
    EXPECT_NE(shot.pixelColor(24, 16), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(70, 70), QColor(Qt::white));
}

TEST(CImageBoxLoader, AnswersOnlyPicturesAtResidAddresses)
{
    struct Case { const char* url; qint32 id; };
    // The marker may stand anywhere in the address and the number ends at the first non-digit, so
    // " resid:12x" gives 12. A marker without a number gives 0, while an address without the
    // marker gives -1.
    const Case ids[] = {{"resid:120", 120}, {"images/resid:354", 354}, {" resid:12x", 12}, {"resid:abc", 0},
                        {"bg002.gif", -1}, {"", -1}};
    for (const auto& c : ids)
        EXPECT_EQ(CImageBoxLoader::resourceId(QString::fromUtf8(c.url)), c.id) << c.url;

    HtmlView view;
    CImageBoxLoader loader;
    loader.Create(&view);
    const HtmlLoadRequest picture = ask(view, HtmlView::Image, QStringLiteral("resid:120"));
    EXPECT_TRUE(picture.answered);
    EXPECT_EQ(picture.data, GString::rcBytes(120, QStringLiteral("IMAGE")));
    EXPECT_FALSE(picture.data.isEmpty());

    // The address is a good one, but a style sheet request must stay unanswered.
    EXPECT_FALSE(ask(view, HtmlView::Style, QStringLiteral("resid:120")).answered);
    EXPECT_FALSE(ask(view, HtmlView::Image, QStringLiteral("bg002.gif")).answered);

    // A marker without a number is left unanswered as well, and in addition it must leave an error
    // report.
    ReportRecorder recorder;
    EXPECT_FALSE(ask(view, HtmlView::Image, QStringLiteral("resid:abc")).answered);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CImageBoxLoader"), QStringLiteral("m_rBrowser_OnLoadData")));
}

TEST(HtmlView, ReportsLinksAsWrittenAndAsksTheHostForResources)
{
    HtmlView view;
    view.resize(400, 200);
    QStringList asked;
    // The handler is connected before the page is loaded, or requests raised during loading would
    // be missed. It answers one picture and leaves the style sheet open, so both outcomes occur in
    // one load.
    QObject::connect(&view, &HtmlView::OnLoadData, [&](HtmlLoadRequest* r) {
        asked << QString::number(r->dataType) + QLatin1Char(' ') + r->url;
        if (r->url == QLatin1String("started/bg002.gif")) {
            r->data = GString::rcBytes(120, QStringLiteral("IMAGE"));
            r->answered = true;
        }
    });
    QStringList clicked;
    QObject::connect(&view, &HtmlView::HyperlinkClick, [&](const QString& href) { clicked << href; });

    view.loadHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"estilo.css\"></head><body>"
                                 "<p><a href=\"code:createResume\">Crear</a></p>"
                                 "<p><a href=\"res:Ayuda Página#1\">Ayuda</a></p>"
                                 "<p><img src=\"started/bg002.gif\"></p></body></html>"));
    view.show();
    EXPECT_TRUE(asked.contains(QStringLiteral("2 estilo.css")));
    EXPECT_TRUE(asked.contains(QStringLiteral("1 started/bg002.gif")));
    const QVariant image =
        view.textBrowser()->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("started/bg002.gif")));
    EXPECT_TRUE(image.isValid());

    const QTextDocument* doc = view.textBrowser()->document();
    // The first two paragraphs are blocks 0 and 1. One past a block's start lies inside its link
    // text, after the first letter.
    clickAt(view, doc->findBlockByNumber(0).position() + 1);
    clickAt(view, doc->findBlockByNumber(1).position() + 1);
    // The second address has a space, an accent and a hash sign, and must arrive unchanged instead
    // of percent-encoded.
    EXPECT_EQ(clicked, (QStringList{QStringLiteral("code:createResume"), QStringLiteral("res:Ayuda Página#1")}));
    EXPECT_EQ(view.plainText().left(5), QStringLiteral("Crear"));
}
