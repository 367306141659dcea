/*
 * Tests the pages shown in an HtmlView: their pictures, their links and their content. Most tests
 * emit the view's own signals, OnLoadData for a picture and HyperlinkClick for a link, and then
 * look at the answer, the page's text, the recorded reports or the list of opened addresses.
 * Loaders and the router must be tied to a view first, by Create() or attach(), before those
 * signals reach them. The last two tests read the built-in resources directly and need no view.
 */
#include "ReportRecorder.h"
#include "TestSupport.h"
#include "core/GString.h"
#include "widgets/html/CLinkBehaviors.h"
#include "widgets/html/CPictureTableLoader.h"
#include "widgets/html/HtmlView.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// `image` is the number of the picture resource expected for `url`; 0 means the request must be
// left unanswered.
struct LoaderCase {
    const char* name;
    std::shared_ptr<CPictureTableLoader> (*make)();
    const char* url;
    int image;
};

// Plays the view's part. The request lives on this function's stack, so a loader has to fill it in
// before emit returns, as a direct connection does. The caller's `answered` is always overwritten.
QByteArray ask(HtmlView& view, int type, const QString& url, bool& answered)
{
    HtmlLoadRequest request;
    request.dataType = type;
    request.url = url;
    emit view.OnLoadData(&request);
    answered = request.answered;
    return request.data;
}

// Counts the clicks that reach it and marks them handled.
class CountingBehavior : public IHtmLayoutBehavior {
public:
    void OnEvent(HtmlView*, const QString& href, int, bool& handled) override
    {
        hrefs.append(href);
        handled = true;
    }
    QStringList hrefs;
};

} // namespace

TEST(HtmlResLoaders, PictureNamesAreExactAndTheFolderPlaysNoRole)
{
    // Only the part after the last slash is looked up, with its exact case: "started/bg002.gif"
    // finds 354 and "started/BG002.GIF" finds nothing. Each loader has its own table, so
    // "MyResumes.png" is 375 for the start page and unknown to the career log.
    const LoaderCase cases[] = {
        {"career log, folder", GHtmlResLoaders::makeCareerLogLoader, "started/bg002.gif", 354},
        {"career log, plain", GHtmlResLoaders::makeCareerLogLoader, "bg002.gif", 354},
        {"career log, relative", GHtmlResLoaders::makeCareerLogLoader, "../../paginas/started/gradienth.gif", 351},
        {"career log, bullet", GHtmlResLoaders::makeCareerLogLoader, "carrerlog/bullet.gif", 364},
        {"career log, web address", GHtmlResLoaders::makeCareerLogLoader, "https://example.com/a/logo_esq.png", 352},
        {"career log, capitals", GHtmlResLoaders::makeCareerLogLoader, "started/BG002.GIF", 0},
        {"career log, unknown", GHtmlResLoaders::makeCareerLogLoader, "MyResumes.png", 0},
        {"career log, empty", GHtmlResLoaders::makeCareerLogLoader, "", 0},
        {"start, step 1", GHtmlResLoaders::makeStartHereLoader, "CreateCareerLog.png", 374},
        {"start, step 2", GHtmlResLoaders::makeStartHereLoader, "MyResumes.png", 375},
        {"start, tools", GHtmlResLoaders::makeStartHereLoader, "dt_tools.gif", 373},
        {"create résumés", GHtmlResLoaders::makeCreateResumesLoader, "resume.png", 365},
        {"what is", GHtmlResLoaders::makeWhatIsCareerLogLoader, "editcareerlog.png", 384},
        {"what is, not its picture", GHtmlResLoaders::makeWhatIsCareerLogLoader, "resume.png", 0},
    };
    for (const auto& row : cases) {
        // A new view for each row, so that just one loader is there to answer.
        HtmlView view;
        auto loader = row.make();
        loader->Create(&view);
        TestSupport::ReportRecorder recorder;
        bool answered = false;
        const QByteArray data = ask(view, HtmlView::Image, QString::fromUtf8(row.url), answered);
        EXPECT_EQ(answered, row.image != 0) << row.name;
        if (row.image) {
            EXPECT_EQ(data, GString::rcBytes(row.image, QStringLiteral("IMAGE"))) << row.name;
        }
        // An unknown name is no error: it goes unanswered and unreported.
        EXPECT_TRUE(recorder.reports().empty()) << row.name;
    }
}

TEST(HtmlResLoaders, StyleSheetsAndOtherTypesAreLeftToTheView)
{
    HtmlView view;
    auto loader = GHtmlResLoaders::makeStartHereLoader();
    loader->Create(&view);
    // Starts as true, so the false below has to come from the request.
    bool answered = true;
    ask(view, HtmlView::Style, QStringLiteral("bg002.gif"), answered);
    EXPECT_FALSE(answered);
    ask(view, HtmlView::Html, QStringLiteral("bg002.gif"), answered);
    EXPECT_FALSE(answered);
}

TEST(HtmlResLoaders, MissingPictureIsReportedUnderTheLoader)
{
    HtmlView view;
    // The name is in the table but its resource does not exist. Unlike an unknown name, this must
    // be reported, under the name given to the loader.
    CPictureTableLoader loader("CTestLoader", {{QStringLiteral("missing.png"), 999999}});
    loader.Create(&view);
    TestSupport::ReportRecorder recorder;
    bool answered = true;
    ask(view, HtmlView::Image, QStringLiteral("missing.png"), answered);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CTestLoader"), QStringLiteral("m_rBrowser_OnLoadData")));
}

TEST(HtmlResLoaders, WhatIsLoaderShowsItsPageOnCreate)
{
    HtmlView view;
    auto loader = GHtmlResLoaders::makeWhatIsCareerLogLoader();
    loader->Create(&view);
    EXPECT_TRUE(view.plainText().contains(QStringLiteral("¿Qué es mi Bitácora Profesional?")));
}

// The known schemes are keyed by their name alone, and anything that begins with "res" goes to the
// resource links, "resume.html" included. Any other address is its own key, which is how one
// "code:" link gets a behaviour of its own. Case counts, so an address in capitals is keyed whole.
TEST(LinkRouter, Keying)
{
    const std::pair<const char*, const char*> cases[] = {
        {"res:366", "res"},
        {"resume.html", "res"},
        {"https://example.com", "https"},
        {"http://example.com", "http"},
        {"ftp://example.com/a", "ftp"},
        {"mailto:ana@example.com", "mailto"},
        {"HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"},
        {"code:careerLog", "code:careerLog"},
        {"", ""},
    };
    for (const auto& [href, key] : cases)
        EXPECT_EQ(CLinkBehaviors::getKey(QString::fromUtf8(href)), QString::fromUtf8(key)) << href;
}

TEST(LinkRouter, ClicksGoToTheirBehaviourOrToTheDesktop)
{
    HtmlView view;
    auto router = std::make_shared<CLinkBehaviors>();
    router->attach(&view);
    auto code = std::make_shared<CountingBehavior>();
    auto http = std::make_shared<CountingBehavior>();
    // Registered under the full address, since that is the key of a "code:" link.
    router->addBehavior(QStringLiteral("code:careerLog"), code);
    router->addBehavior(QStringLiteral("http"), http);  // the router's own stays
    // A key already taken keeps its first behaviour. The check after the loop confirms it: no web
    // click reached `http`.
    EXPECT_NE(router->behavior(QStringLiteral("http")), http);

    TestSupport::openedUrls().clear();
    emit view.HyperlinkClick(QStringLiteral("code:careerLog"));
    EXPECT_EQ(code->hrefs, QStringList{QStringLiteral("code:careerLog")});

    // Web and mail addresses are the ones handed to the desktop. Having a key is not enough: "ftp"
    // has one and still opens nothing.
    const std::pair<const char*, bool> opened[] = {
        {"https://example.com/articulo", true},
        {"http://example.com/", true},
        {"mailto:ana@example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},  // keyed whole, opened by the router
        {"ftp://example.com/a", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"code:unknown", false},
    };
    for (const auto& [href, open] : opened) {
        // Emptied before each click, so the size is 1 or 0 for that click alone.
        TestSupport::openedUrls().clear();
        emit view.HyperlinkClick(QString::fromUtf8(href));
        EXPECT_EQ(TestSupport::openedUrls().size(), open ? 1u : 0u) << href;
    }
    EXPECT_TRUE(http->hrefs.isEmpty());
}

TEST(LinkRouter, OnlyLinkClicksReachBehaviours)
{
    auto router = std::make_shared<CLinkBehaviors>();
    auto code = std::make_shared<CountingBehavior>();
    router->addBehavior(QStringLiteral("code:x"), code);
    bool handled = false;
    // Event 1 is not a link click, so the behaviour must not be called and `handled` must stay as
    // it was. No view is attached here: OnEvent() is called directly and passes the null view on.
    router->OnEvent(nullptr, QStringLiteral("code:x"), 1, handled);
    EXPECT_TRUE(code->hrefs.isEmpty());
    EXPECT_FALSE(handled);
    router->OnEvent(nullptr, QStringLiteral("code:x"), IHtmLayoutBehavior::HyperlinkClick, handled);
    EXPECT_EQ(code->hrefs.size(), 1);
    EXPECT_TRUE(handled);
}

TEST(LinkRouter, ResourceLinksLoadTheirPageAndRefuseOtherNames)
{
    HtmlView view;
    CResLinkBehavior res;
    bool handled = false;
    // A view passed with the event does not replace Create(): until then the click does nothing.
    res.OnEvent(&view, QStringLiteral("res:383"), IHtmLayoutBehavior::HyperlinkClick, handled);  // no view yet
    EXPECT_TRUE(view.plainText().isEmpty());
    res.Create(&view);
    res.OnEvent(&view, QStringLiteral("res:383"), IHtmLayoutBehavior::HyperlinkClick, handled);
    EXPECT_TRUE(view.plainText().contains(QStringLiteral("Bitácora")));
    // Loading the page leaves `handled` false, so a caller cannot use it to learn whether a page
    // was shown.
    EXPECT_FALSE(handled);
    TestSupport::ReportRecorder recorder;
    // Reaches this behaviour because its key is "res" too, but it has no resource number, so it is
    // refused with a report.
    res.OnEvent(&view, QStringLiteral("resume.html"), IHtmLayoutBehavior::HyperlinkClick, handled);
    EXPECT_TRUE(recorder.hasReport(QStringLiteral("CResLinkBehavior"), QStringLiteral("IHtmLayoutBehavior_OnEvent")));
}

TEST(HelpTopics, EveryTopicTheWizardsShowExists)
{
    // 302 to 349 and 378, 49 topics in all. A new topic outside that range has to be added here to
    // be checked.
    QList<int> ids;
    for (int id = 302; id <= 349; ++id)
        ids << id;
    ids << 378;
    for (int id : ids) {
        const QString topic = GString::rcFile(id, QStringLiteral("html"));
        EXPECT_TRUE(topic.startsWith(QStringLiteral("<h1>"))) << id;
        // Rules out a topic that has little more than its heading.
        EXPECT_GT(topic.size(), 150) << id;
    }
}

// A start page that counts its steps shows as many as it counts.
TEST(StartPages, PromiseTheStepsTheyShow)
{
    // The position gives the number: "tres" is at index 2, so 2 + 1 = 3 steps. A word that is not
    // listed gives -1 + 1 = 0, so a start page with more than six steps needs its word added.
    const QStringList numbers{QStringLiteral("un"), QStringLiteral("dos"), QStringLiteral("tres"),
                              QStringLiteral("cuatro"), QStringLiteral("cinco"), QStringLiteral("seis")};
    const QRegularExpression promise(QStringLiteral("\\ben (\\w+) pasos"), QRegularExpression::CaseInsensitiveOption);
    // A step: a numbered heading, or a number cell beside it.
    const QRegularExpression step(QStringLiteral("<h2>\\d+\\.|<td class=\"number\""));
    // Counts the promises found, not the pages read, so that the test fails if no page matches the
    // pattern any more.
    int pages = 0;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        const int shown = int(page.count(step));
        // Each promise is compared with all the steps of its page, so a page that states its
        // number twice must be right both times.
        for (auto m = promise.globalMatch(page); m.hasNext();) {
            ++pages;
            EXPECT_EQ(numbers.indexOf(m.next().captured(1).toLower()) + 1, shown) << file.fileName().toStdString();
        }
    }
    EXPECT_GT(pages, 0);
}
