/*
 * Checks that Create only stores the address of a link and that Exec opens it.
 */
#include "controls/CUrlLink.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(CUrlLink, OpensItsAddressWhenRun)
{
    // The list of opened addresses outlives a single test, so earlier entries must go first.
    TestSupport::openedUrls().clear();
    CUrlLink link;
    link.Create(QStringLiteral("https://pondril.example/consejos"));
    EXPECT_TRUE(TestSupport::openedUrls().empty());
    link.Exec();
    ASSERT_EQ(TestSupport::openedUrls().size(), 1u);
    EXPECT_EQ(TestSupport::openedUrls()[0], QUrl(QStringLiteral("https://pondril.example/consejos")));
}
