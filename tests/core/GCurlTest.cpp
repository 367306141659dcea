/*
 * Checks how libcurl is opened at run time: which names are refused, what reason is given, and
 * that the installed library is loaded with its functions in place. GCurl::open tries a given
 * name, while GCurl::library hands out the shared table of functions.
 */
#include "core/GCurl.h"

#include <gtest/gtest.h>

namespace {

struct UnopenableCase {
    const char* name;
    // An empty text is contained in any reason, so it sets no demand on the wording.
    const char* reasonHas;
};
// A missing file (the reason is the system's), and names that would reach
// outside the system's library search.
const UnopenableCase unopenableCases[] = {
    {"libcurl-not-installed-here.so.9", ""},
    {"./libcurl.so.4", "is not a library name"},
    {"/usr/lib/libcurl.so.4", "is not a library name"},
    {"lib\\libcurl.dll", "is not a library name"},
    {"", "is not a library name"},
};

} // namespace

TEST(GCurl, SaysWhyALibraryCannotBeOpened)
{
    for (const auto& c : unopenableCases) {
        QString reason;
        EXPECT_EQ(GCurl::open(QString::fromUtf8(c.name), reason), nullptr) << c.name;
        EXPECT_TRUE(reason.contains(QLatin1String(c.reasonHas))) << c.name << ": " << reason.toStdString();
        if (*c.name) {
            EXPECT_TRUE(reason.contains(QString::fromUtf8(c.name))) << reason.toStdString();
        }
    }
}

#ifdef Q_OS_LINUX
TEST(GCurl, NamesTheFunctionALibraryLacks)
{
    // Opened, but it is not libcurl.
    QString reason;
    EXPECT_EQ(GCurl::open(QStringLiteral("libc.so.6"), reason), nullptr);
    EXPECT_TRUE(reason.contains(QLatin1String("has no function curl_global_init"))) << reason.toStdString();
}
#endif

TEST(GCurl, OpensTheInstalledLibraryOnceWithEveryFunction)
{
    QString reason;
    const GCurl::Api* api = GCurl::library(&reason);
    // The table is dereferenced below, so a missing library has to end the test here, with its
    // reason.
    ASSERT_NE(api, nullptr) << reason.toStdString();
    EXPECT_EQ(GCurl::library(), api);
    EXPECT_NE(api->mime_subparts, nullptr);
    const curl_version_info_data* version = api->version_info(CURLVERSION_NOW);
    ASSERT_NE(version, nullptr);
    // One byte per version part: 0x075500 is 7.85.0.
    EXPECT_GE(version->version_num, 0x075500u);
}
