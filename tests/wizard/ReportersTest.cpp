/*
 * Tests how advice becomes an HTML page on disk and how reporters handle such pages. GReporter
 * builds the HTML from an advice number and sometimes a text, writes it to the temporary folder
 * and returns a file URL. Help reporters keep that URL as PageUrl(), and the tests read the page
 * behind it. RecordingHelpWindow takes the place of the help window and only notes which reporters
 * announce themselves. The null and the no-error reporter are shared between calls, so they are
 * compared by pointer.
 */
#include "RecordingReporters.h"

#include "services/GFileSystem.h"
#include "wizard/CDynamicHelpReporter.h"
#include "wizard/CHelpReporter.h"
#include "wizard/CNullReport.h"
#include "wizard/GReporter.h"
#include "wizard/GSemanticMistakes.h"
#include "wizard/ISemanticMistake.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QString pathOf(const QString& url)
{
    return GFileSystem::deUrlifyPath(url);
}

// A file that cannot be opened gives an empty text, so a later contains() check fails by itself.
QString readPage(const QString& url)
{
    QFile file(pathOf(url));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Pages from earlier tests may still lie in the folder, so the count is useful only as a
// difference between two calls.
QStringList pagesOnDisk()
{
    return QDir(GFileSystem::TempDir()).entryList({QStringLiteral("*.html")}, QDir::Files);
}

} // namespace

TEST(GReporterText, NlToBrKeepsCarriageReturns)
{
    EXPECT_EQ(GReporter::nlToBr("a\nb\r\nc"), "a<br>b\r<br>c");
    EXPECT_EQ(GReporter::nlToBr(""), "");
}

TEST(GReporterText, HtmlifyLinks)
{
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"a link between blanks", "See http://example.org/a now",
         "See <a href=\"http://example.org/a\" target=\"_blank\">http://example.org/a</a> now"},
        {"two links", "http://a.org and http://b.org",
         "<a href=\"http://a.org\" target=\"_blank\">http://a.org</a> and "
         "<a href=\"http://b.org\" target=\"_blank\">http://b.org</a>"},
        {"scheme in capitals passes the test but is no link", "See HTTP://example.org now",
         "See HTTP://example.org now"},
        {"no address", "Plain text", "Plain text"},
        {"double blanks are kept", "a  http://x.org", "a  <a href=\"http://x.org\" target=\"_blank\">http://x.org</a>"},
        {"https is not a link", "https://x.org", "https://x.org"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GReporter::htmlifyLinks(c.text), c.expected) << c.name;
    EXPECT_EQ(GReporter::htmlfyErrorMessage("Read http://x.org now\nThanks"),
              "<p>Read <a href=\"http://x.org\" target=\"_blank\">http://x.org</a> now<br>Thanks</p>");
}

TEST(GReporterPages, AdvicePageHasHeadHeadingBodyAndTail)
{
    const QString page = GReporter::adviceHtml(10024);
    EXPECT_TRUE(page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"));
    EXPECT_TRUE(page.contains("<link rel=\"stylesheet\" href=\"help.css\" type=\"text/css\">"));
    EXPECT_TRUE(page.contains("<h3 class=\"error\">&nbsp;&nbsp;&nbsp;You entered bullet-like characters</h3><p>"));
    EXPECT_TRUE(page.contains("<br>"));
    EXPECT_TRUE(page.contains("target=\"_blank\">http://"));
    EXPECT_TRUE(page.endsWith("</p></body></html>"));

    // The heading shows whether the advice is praise: 10003 gets the class noerror and no indent,
    // while 10024 above gets error and three hard spaces.
    const QString fine = GReporter::adviceHtml(10003);
    EXPECT_TRUE(fine.contains("<h3 class=\"noerror\">You're doing fine</h3><p>You're doing fine</p>"));

    const QString spelling = GReporter::adviceHtml(10020, "first\nsecond");
    EXPECT_TRUE(spelling.contains("<h3 class=\"error\">&nbsp;&nbsp;&nbsp;Misspellings</h3><p>first<br>second</p>"));
}

TEST(GReporterPages, EveryAdviceHasTextAndHeading)
{
    // An advice number without a heading or text of its own would leave an empty element, which
    // the two patterns catch. 10020 is not in the list; the tests give it its text from outside.
    for (int id : {10004, 10005, 10006, 10007, 10021, 10022, 10023, 10024, 10025, 10026, 10028, 10029, 10030}) {
        const QString page = GReporter::adviceHtml(id);
        EXPECT_FALSE(page.contains("<h3 class=\"error\">&nbsp;&nbsp;&nbsp;</h3>")) << id;
        EXPECT_FALSE(page.contains("<p></p>")) << id;
    }
}

TEST(GReporterPages, PagesGoIntoThePrivateTemporaryFolder)
{
    const QString url = GReporter::makeHelpUrl(10005);
    ASSERT_TRUE(url.startsWith("file:///"));
    const QString path = pathOf(url);
    EXPECT_TRUE(path.startsWith(GFileSystem::TempDir()));
    EXPECT_TRUE(path.endsWith(".html"));
    EXPECT_EQ(readPage(url), GReporter::adviceHtml(10005));
    EXPECT_NE(GReporter::makeHelpUrl(10005), url); // every page its own file
}

TEST(GReporterPages, ProfileChecksPrepareTheirPagesAtOnce)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    // The no-error page is made once and then shared. It is made before the count, as otherwise it
    // could turn up as a fourth file beside the three expected.
    GReporter::makeNoErrorUrl();
    const int before = pagesOnDisk().size();
    const auto longProfile = GSemanticMistakes::makeLongProfile(help, true);
    const auto pronouns = GSemanticMistakes::makeHasPersonalPronouns(help);
    const auto bullets = GSemanticMistakes::makeHasBulletLikeChars(help, true);
    EXPECT_EQ(pagesOnDisk().size(), before + 3);
    // The check hands out its reporter as an interface, so a cast is needed to reach PageUrl().
    const auto* reporter = dynamic_cast<CHelpReporter*>(longProfile->ErrorReporter().get());
    ASSERT_TRUE(reporter);
    EXPECT_TRUE(readPage(reporter->PageUrl()).contains("Your Profile is too long"));
    // The reporters announce themselves to the help window.
    EXPECT_GE(help->notified.size(), 3u);
}

TEST(GReporterPages, NoErrorReporterIsSharedAndReportsNothing)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    const auto first = GReporter::makeNoErrorReporter(help);
    // The second call names a different window and still gets the first reporter, so the window
    // has no say in which one is returned.
    const auto second = GReporter::makeNoErrorReporter(std::make_shared<RecordingHelpWindow>());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(readPage(GReporter::makeNoErrorUrl()).contains("You're doing fine"));
    EXPECT_EQ(GReporter::makeNoErrorUrl(), GReporter::makeNoErrorUrl());
    first->Report();
    // This sets it apart from the null reporter, which is just as quiet but answers false here.
    EXPECT_TRUE(first->KeepReporting());
}

TEST(GReporterPages, NullReporters)
{
    const auto shared = GReporter::makeNullReporter();
    EXPECT_EQ(shared, GReporter::makeNullReporter());
    // The shared object is not the only one that counts: a CNullReport made separately is
    // recognised too.
    EXPECT_TRUE(GReporter::isNullReporter(shared));
    EXPECT_TRUE(GReporter::isNullReporter(std::make_shared<CNullReport>()));
    EXPECT_FALSE(shared->KeepReporting());
    auto help = std::make_shared<RecordingHelpWindow>();
    EXPECT_FALSE(GReporter::isNullReporter(GReporter::makeHelpReporter(help, 10004)));
    EXPECT_FALSE(GReporter::isNullReporter(GReporter::makeNoErrorReporter(help)));
    EXPECT_FALSE(GReporter::isNullReporter(GReporter::makeDynamicHelpReporter(help, 10020)));
    // A null pointer is not a null reporter, so a caller that may hold one has to test for it
    // separately.
    EXPECT_FALSE(GReporter::isNullReporter(nullptr));
    // Quiet makers take the shared null reporter; the others the no-error one.
    EXPECT_EQ(GReporter::makeNormalReporter(true, help), shared);
    EXPECT_EQ(GReporter::makeNormalReporter(false, help), GReporter::makeNoErrorReporter(help));
}

TEST(GReporterPages, DynamicReporterKeepsOnlyItsLastPage)
{
    auto help = std::make_shared<RecordingHelpWindow>();
    QString firstPath;
    QString secondPath;
    {
        // The reporter lives only in this block, as the recording window keeps just weak pointers.
        // The paths are declared outside so that the last page can be looked for after the
        // reporter is gone.
        auto reporter = GReporter::makeDynamicHelpReporter(help, 10020);
        auto* dynamic = dynamic_cast<CDynamicHelpReporter*>(reporter.get());
        ASSERT_TRUE(dynamic);
        EXPECT_TRUE(dynamic->PageUrl().isEmpty()); // no page before the first report
        reporter->Report("first text");
        firstPath = pathOf(dynamic->PageUrl());
        EXPECT_TRUE(QFile::exists(firstPath));
        reporter->Report("second text");
        secondPath = pathOf(dynamic->PageUrl());
        EXPECT_FALSE(QFile::exists(firstPath));
        ASSERT_TRUE(QFile::exists(secondPath));
        EXPECT_TRUE(readPage(dynamic->PageUrl()).contains("<p>second text</p>"));

        // With reporting off, the second page goes and the third text gets none, so PageUrl()
        // becomes empty and does not name a deleted file.
        reporter->setKeepReporting(false);
        reporter->Report("third text");
        EXPECT_FALSE(QFile::exists(secondPath));
        EXPECT_TRUE(dynamic->PageUrl().isEmpty());
        // Switched on again, the reporter writes a page as before, which gives the end of the
        // block a file to remove.
        reporter->setKeepReporting(true);
        reporter->Report("fourth text");
        secondPath = pathOf(dynamic->PageUrl());
    }
    EXPECT_FALSE(QFile::exists(secondPath)); // released: no page left
}

TEST(GReporterPages, ReportersWithoutHelpWindowStillWork)
{
    // The window may be null: the reporter is still made, takes a report and goes on reporting.
    const auto reporter = GReporter::makeHelpReporter(nullptr, 10022);
    ASSERT_TRUE(reporter);
    reporter->Report();
    EXPECT_TRUE(reporter->KeepReporting());
}
