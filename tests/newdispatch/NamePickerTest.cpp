// The name dialog of the one-step résumé: its states and what it answers.
#include "TestSupport.h"
#include "controls/HyperLabel.h"
#include "core/GString.h"
#include "dispatch/CVDispatchNamePicker.h"
#include "services/GApp.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts with a dispatch folder holding just "Ya existe", the name that counts as taken.
class NamePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears first as well as in TearDown, so that folders left by an interrupted run can't
        // make another name look taken.
        QDir(GApp::DispatchPath()).removeRecursively();
        QDir(GApp::DispatchPath()).mkpath(QStringLiteral("Ya existe"));
    }
    void TearDown() override { QDir(GApp::DispatchPath()).removeRecursively(); }

    // Runs the dialog, typing each name and pressing OK in turn, then Cancel
    // unless the dialog has closed; records the state after each OK.
    int run(const QStringList& typed, QString& name, QList<int>& states, bool cancelAtEnd = true)
    {
        CVDispatchNamePicker picker;
        picker.setAcceptedPause(10);
        // Queued before getDispatchName, which holds this function until the dialog ends; the
        // lambda runs inside the dialog's event loop, so the states are filled in by the time the
        // answer returns.
        QTimer::singleShot(0, &picker, [&] {
            for (const QString& text : typed) {
                picker.nameBox()->setText(text);
                picker.okButton()->click();
                states << picker.State();
                if (!picker.isVisible())
                    return;
            }
            if (cancelAtEnd)
                picker.cancelButton()->click();
        });
        return picker.getDispatchName(name, 0);
    }
};

} // namespace

TEST_F(NamePicker, EachRefusalHasItsStateAndTheGoodNameCloses)
{
    QString name = QStringLiteral("sin cambiar");
    QList<int> states;
    const QStringList typed = {"", "Ya existe", "a:b", "../x", QString(60, QLatin1Char('n')),
                               QStringLiteral("  Candidatura Acme  ")};
    EXPECT_EQ(run(typed, name, states), 1);
    // One state per OK, in typing order: empty gives 3, the existing folder 6, "a:b" and "../x" 5,
    // sixty letters 4, and the good name 7. That last one comes back without its outer spaces.
    EXPECT_EQ(states, (QList<int>{3, 6, 5, 5, 4, 7}));
    EXPECT_EQ(name, QStringLiteral("Candidatura Acme"));
}

TEST_F(NamePicker, CancelLeavesTheNameAsItWas)
{
    QString name = QStringLiteral("sin cambiar");
    QList<int> states;
    // The empty name is refused with state 3, then Cancel makes the answer 2.
    EXPECT_EQ(run({QString()}, name, states), 2);
    EXPECT_EQ(states, QList<int>{3});
    EXPECT_EQ(name, QStringLiteral("sin cambiar"));
}

TEST_F(NamePicker, ARefusalEmptiesTheBoxAndSaysWhy)
{
    CVDispatchNamePicker picker;
    QString name;
    QStringList messages;
    QTimer::singleShot(0, &picker, [&] {
        // Read before OK is pressed, so this is the opening message; the second is the refusal's.
        messages << picker.message()->Caption();
        picker.nameBox()->setText(QStringLiteral("Ya existe"));
        picker.okButton()->click();
        messages << picker.message()->Caption();
        EXPECT_TRUE(picker.nameBox()->text().isEmpty());
        picker.cancelButton()->click();
    });
    picker.getDispatchName(name, 2);
    // Must stop the test here, as both messages are indexed below.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(GString::rcString(46229))) << "the style's name";
    EXPECT_EQ(messages[1], GString::rcString(46227));
}
