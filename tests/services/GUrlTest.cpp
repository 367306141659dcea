#include "services/GUrl.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(GUrl, OpensWebAndMailAddresses)
{
    TestSupport::ReportRecorder recorder;
    TestSupport::openedUrls().clear();
    EXPECT_GT(GUrl::RunUrl(QStringLiteral("https://example.com/ayuda?x=1")), 32);
    EXPECT_GT(GUrl::RunUrl(QStringLiteral("http:\\\\example.com\\docs\\a.html")), 32);
    EXPECT_GT(GUrl::RunUrl(QStringLiteral("mailto:soporte@pondril.example")), 32);
    ASSERT_EQ(TestSupport::openedUrls().size(), 3u);
    EXPECT_EQ(TestSupport::openedUrls()[0], QUrl(QStringLiteral("https://example.com/ayuda?x=1")));
    EXPECT_EQ(TestSupport::openedUrls()[1], QUrl(QStringLiteral("http://example.com/docs/a.html")));
    EXPECT_EQ(TestSupport::openedUrls()[2].scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(recorder.reports().empty());
}

TEST(GUrl, RefusesEverythingElseAndReportsIt)
{
    const char* refused[] = {
        "file:///etc/passwd", "C:\\a b\\c.pdf", "/usr/bin/xterm", "help", "javascript:alert(1)",
        "ftp://example.com/x", "smb://server/share", "https://", "mailto:", "",
    };
    for (const char* address : refused) {
        TestSupport::ReportRecorder recorder;
        TestSupport::openedUrls().clear();
        EXPECT_EQ(GUrl::RunUrl(QString::fromLatin1(address)), 0) << address;
        EXPECT_TRUE(TestSupport::openedUrls().empty()) << address;
        EXPECT_TRUE(recorder.hasReport(QStringLiteral("GUrl"), QStringLiteral("RunUrl"))) << address;
    }
}
