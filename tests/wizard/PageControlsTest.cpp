/*
 * Checks the multi-line box that GPageControls places on a page, at several heights.
 */
#include "wizard/GPageControls.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

// A multi-line box shows whole lines only, whatever height the page gives it.
TEST(PageControls, MultiLineBoxesShowOnlyWholeLines)
{
    QWidget page;
    page.resize(700, 400);
    const int heights[] = {450, 600, 850, 1000};
    for (const int twips : heights) {
        SCOPED_TRACE(twips);
        QPlainTextEdit* box = GPageControls::memo(&page, "txtMemo", {0, 0, 5000, twips}, 0);
        page.show();
        const int line = box->fontMetrics().lineSpacing();
        const int text = box->viewport()->height() - int(box->document()->documentMargin());
        // This guards the next check, since a text height of 0 would also leave no remainder.
        EXPECT_GE(text, line);
        EXPECT_EQ(text % line, 0);
        delete box;
    }
}
