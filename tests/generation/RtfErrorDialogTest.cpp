// The notice that a résumé could not be made.
#include "TestSupport.h"
#include "core/CException.h"
#include "generation/CRtfErrorDialog.h"
#include "services/GApp.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

// Plays the user's answers to the notice through the test support, without anyone at the screen.
// Each answer is set first, then notify() returns the result, and the state of the box must reach
// both the dialog and the application setting.
TEST(CRtfErrorDialog, AnswersAndTheNoticeSetting)
{
    struct Case { int answer; int result; bool notifyAgain; };
    // The order makes the setting change at each step: the second case turns notices on again, so
    // the third shows that Cancel stores the ticked box too.
    const Case cases[] = {
        {1, 0, false}, // OK with the box ticked: no more notices
        {3, 0, true},  // the box cleared, then OK
        {2, 2, false}, // Cancel
    };
    const CException error(5, QStringLiteral("CRtfDriver.AnalyseData"), QStringLiteral("x"));
    for (const auto& c : cases) {
        TestSupport::setModalAnswer(c.answer);
        CRtfErrorDialog notice;
        EXPECT_EQ(notice.notify(error), c.result) << c.answer;
        EXPECT_EQ(notice.NotifyAgain(), c.notifyAgain) << c.answer;
        EXPECT_EQ(GApp::notifyRtfError(), c.notifyAgain) << c.answer;
    }
    // The answer is put back before the ASSERT, which could leave the test early and pass it on to
    // later tests.
    TestSupport::setModalAnswer(0);
    ASSERT_FALSE(TestSupport::modalRequests().empty());
    EXPECT_EQ(TestSupport::modalRequests().back().kind, QStringLiteral("CRtfErrorDialog"));
    EXPECT_EQ(TestSupport::modalRequests().back().caption, QStringLiteral("¡Uy!"));
    EXPECT_TRUE(TestSupport::modalRequests().back().text.endsWith(QStringLiteral("\n\nGracias.")));

    if (qEnvironmentVariableIsSet("BM_SCREENSHOTS")) {
        CRtfErrorDialog notice;
        TestSupport::setModalAnswer(1);
        notice.notify(error);
        notice.dialog()->show();
        notice.dialog()->grab().save(QString::fromLocal8Bit(qgetenv("BM_SCREENSHOTS")) + QStringLiteral("/rtf-error.png"));
        TestSupport::setModalAnswer(0);
    }
}
