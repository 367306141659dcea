/*
 * Checks how grades become percentages, how low grades are emptied and how a missing scale is
 * asked for in a modal dialog. Grades travel in strings of parts marked by a caret and a letter,
 * such as ^g8^o10, which the numerizer and the visibility code change in place. The call that
 * opens the dialog does not return until it closes, so a test queues its check with
 * whenDialogShows, or keeps a DialogCloser alive, before making that call. Keys and focus changes
 * are sent straight to the widgets, and tests that may store a default scale hold a TempRegistry.
 */
#include "ReportRecorder.h"
#include "TempRegistry.h"

#include "core/CString.h"
#include "core/registry/RegistryStore.h"
#include "services/CRegistry.h"
#include "services/GApp.h"
#include "wizard/CGradeNumerizer.h"
#include "wizard/CGradeTextNumberizer.h"
#include "wizard/CGradeVisibility.h"
#include "wizard/CVGradeOutOfView.h"
#include "FocusWalk.h"
#include "wizard/CVGradeSanityCheck.h"
#include "controls/HyperLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the check on the modal dialog as soon as it shows, then closes it.
void whenDialogShows(std::function<void(QDialog*)> check)
{
    // The timer fires once an event loop runs, which is the dialog's own modal loop. Queue it
    // right before the call that opens the dialog; that call then blocks, so a check may capture
    // the test's locals by reference. A failed ASSERT in here leaves only the lambda, not the
    // test.
    QTimer::singleShot(0, [check] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        check(dialog);
        // A check that left the dialog open, for instance after an OK that was refused, would
        // otherwise keep the opening call from ever returning.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void clickOK(QDialog* dialog)
{
    // Clicking a disabled button does nothing, and the rows with a refused scale count on that.
    dialog->findChild<QPushButton*>("cmdOK")->click();
}

QString outOfText(QDialog* dialog)
{
    return dialog->findChild<QLineEdit*>("txtOutOf")->text();
}

void openSettingsKey()
{
    RegistryStore::createKey(HKEY_CURRENT_USER, GApp::RegistryRootKey());
}

// The grade box loses the focus (the offscreen platform moves no focus between windows).
void leaveBox(QLineEdit* box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // The event goes to the box directly and the real focus stays where it was; the reason it
    // carries is what the sanity check is tested on.
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &out);
}

// The key code and the text are separate because a line edit inserts the text: Ctrl+A and
// Backspace carry none.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Key digit(char c)
{
    // Qt's digit keys follow one another, so '8' gives Key_0 + 8, which is Key_8. Only '0' to '9'
    // may be passed.
    return Key{Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar::fromLatin1(c))};
}

// A key pressed and let go, as the keyboard sends it.
void press(QWidget* target, const Key& key)
{
    QKeyEvent down(QEvent::KeyPress, key.key, key.modifiers, key.text);
    // sendEvent handles the event before it returns, so the box can be read right after the call.
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key.key, key.modifiers, key.text);
    QApplication::sendEvent(target, &up);
}

QString storedScale()
{
    CRegistry registry;
    registry.OpenKey(GApp::RegistryRootKey());
    // The marker tells a scale that was never stored from one stored as an empty text.
    return registry.ValueExists(GApp::RegistryRootKey(), "GradeScale", HKEY_CURRENT_USER)
        ? registry.ReadString("GradeScale")
        : QString("(none)");
}

// While alive, every modal dialog that shows is counted and closed without an answer.
struct DialogCloser {
    DialogCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                dialog->reject();
            }
        });
        // An interval of 0 fires on every turn of whichever event loop is running, a dialog's
        // modal loop included. So it closes any number of dialogs, where whenDialogShows serves
        // one.
        timer.start(0);
    }
    QTimer timer;
    int dialogs = 0;
};

// A grade box and its scale box on a page, checked, with a settings key of their own.
struct GradeBoxes {
    GradeBoxes()
    {
        openSettingsKey();
        check.Create(grade, outOf);
        page.show();
    }
    // The order of these members matters: the page must exist before the boxes made as its
    // children, and the check comes last so that it is destroyed while the boxes are still there.
    // The page deletes the boxes.
    TempRegistry registry;
    QWidget page;
    QLineEdit* grade = new QLineEdit(&page);
    QLineEdit* outOf = new QLineEdit(&page);
    CVGradeSanityCheck check;
};

} // namespace

TEST(GradeNumerizer, TurnsGradesIntoPercentages)
{
    struct Case {
        const char* name;
        const char* field;
        bool answer;
        const char* percentage;
    };
    // Numbers are divided by their scale, with comma or point: 8,5 over 10 gives 85 and 3.5 over 4
    // gives 87.5. Words and letters come from a table and need no scale, but must match it without
    // extra blanks or accents. A grade that is missing or unknown answers false and still writes
    // 50.
    const Case cases[] = {
        {"8 over 10", "^aLicenciatura^g8^o10", true, "80"},
        {"comma decimal", "^g8,5^o10", true, "85"},
        {"point decimal", "^g3.5^o4", true, "87.5"},
        {"word in capitals", "^gNotable^o", true, "70"},
        {"words with a blank", "^gmatricula de honor", true, "100"},
        {"accented word is not in the table", "^gMatrícula de Honor", false, "50"},
        {"letter grade", "^gB+", true, "83.3"},
        {"letter grade F", "^gf", true, "0"},
        {"blank around a word", "^g notable", false, "50"},
        {"no grade", "^aLicenciatura^o10", false, "50"},
        {"empty grade", "^g^o10", false, "50"},
        {"earlier percentage replaced", "^g9^o10^x12", true, "90"},
    };
    for (const auto& c : cases) {
        QString field = QString::fromUtf8(c.field);
        EXPECT_EQ(CGradeNumerizer().numerify(field, "g", "o", "x"), c.answer) << c.name;
        EXPECT_EQ(CString(field).SubField("x"), c.percentage) << c.name;
    }
}

TEST(GradeNumerizer, ZeroNegativeOrMissingScaleKeepsTheEarlierPercentage)
{
    struct Case {
        const char* name;
        const char* field;
        const char* kept;
    };
    // Unlike an unknown word, a number without a usable scale leaves the field untouched, so an
    // earlier ^x80 stays. The scale has to be tested before dividing: 8 over 0 would give inf and
    // 0 over 0 nan.
    const Case cases[] = {
        {"scale 0", "^g8^o0^x80", "^g8^o0^x80"},
        {"no scale", "^g8", "^g8"},
        {"scale not numeric", "^g8^oabc^x75", "^g8^oabc^x75"},
        {"zero over zero", "^g0^o0", "^g0^o0"},
        {"negative scale", "^g8^o-10^x80", "^g8^o-10^x80"},
    };
    for (const auto& c : cases) {
        QString field = QString::fromUtf8(c.field);
        EXPECT_FALSE(CGradeNumerizer().numerify(field, "g", "o", "x")) << c.name;
        EXPECT_EQ(field, c.kept) << c.name;
        EXPECT_FALSE(field.contains("inf") || field.contains("nan")) << c.name;
    }
}

// A grade whose scale is not given yet is no fault: nothing is reported.
TEST(GradeNumerizer, AGradeWithoutAScaleIsNoFault)
{
    // Made before the calls, so that it is there to record whatever they report.
    TestSupport::ReportRecorder reports;
    for (const char* stored : {"^g8", "^g8^o", "^g7,5^o^x75", "^g8^o0"}) {
        QString field = QString::fromUtf8(stored);
        EXPECT_FALSE(CGradeNumerizer().numerify(field, "g", "o", "x")) << stored;
        EXPECT_EQ(field, QString::fromUtf8(stored));
    }
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.reports().empty()) << reports.reports().front().description.toStdString();
}

TEST(GradeTextNumberizer, HasEquivalence)
{
    CGradeTextNumberizer table;
    // Case is ignored, blanks are not: SUFICIENTE is found and a with a blank before it is not.
    for (const char* grade : {"aprobado", "SUFICIENTE", "Sobresaliente", "mh", "a-", "d+", "de", "cd"})
        EXPECT_TRUE(table.hasEquivalence(grade)) << grade;
    for (const char* grade : {"", "excelente", "a++", " a"})
        EXPECT_FALSE(table.hasEquivalence(grade)) << grade;
}

TEST(GradeVisibility, EmptiesLowGrades)
{
    struct Case {
        const char* name;
        const char* field;
        int tag;
        const char* result;
    };
    // The tag chooses the parts to empty: 41 takes g, o, m and n, while 40 takes g and o. Their
    // delimiters stay, and so does the percentage. For tag 41 the limit itself counts as low: 50
    // is emptied and 50.1 is kept.
    const Case cases[] = {
        {"tag 41 at 50", "^g5^o10^m5^n10^x50", 41, "^g^o^m^n^x50"},
        {"tag 41 just above 50", "^g5^o10^m5^n10^x50.1", 41, "^g5^o10^m5^n10^x50.1"},
        {"tag 40 low", "^aGrado^g4^o10^x40", 40, "^aGrado^g^o^x40"},
        {"tag 42 adds missing delimiters", "^aCurso^x30", 42, "^aCurso^x30^g^o"},
        {"other tag left alone", "^g4^o10^x40", 52, "^g4^o10^x40"},
    };
    for (const auto& c : cases) {
        CString field(QString::fromUtf8(c.field));
        CGradeVisibility().setIt(field, c.tag);
        EXPECT_EQ(field.Text(), c.result) << c.name;
    }
}

TEST(GradeOutOfView, AcceptsAnyWholeScaleTypedKeyByKey)
{
    TempRegistry registry;
    openSettingsKey();
    struct Case {
        const char* grade;    // as typed in the grade box
        const char* shown;    // the scale proposed
        QList<Key> keys;      // what the person types
        const char* typed;    // the box afterwards
        float answer;         // 0: OK does nothing
    };
    const Key selectAll{Qt::Key_A, Qt::ControlModifier, QString()};
    const Key erase{Qt::Key_Backspace, Qt::NoModifier, QString()};
    // A scale is refused when it is below the grade: 5 for 8,5 or 80 for 85, while 10 for 10 is
    // accepted. The first key replaces the selected proposal, so typing 0 leaves "0" and not
    // "100". The comma does not get into the box, so 2, comma, 0 reads 20.
    const Case cases[] = {
        {"8,5", "10", {}, "10", 10},
        {"8,5", "10", {erase, erase, digit('1'), digit('0')}, "10", 10},
        {"8,5", "10", {selectAll, digit('1'), digit('0'), digit('0')}, "100", 100},
        {"8,5", "10", {digit('0')}, "0", 0},
        {"8,5", "10", {erase, erase, digit('5')}, "5", 0},
        {"85", "", {digit('1'), digit('0'), digit('0')}, "100", 100},
        {"85", "", {digit('8'), digit('0')}, "80", 0},
        {"7", "10", {selectAll, digit('2'), Key{Qt::Key_Comma, Qt::NoModifier, ","}, digit('0')}, "20", 20},
        {"10", "10", {}, "10", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " then " + c.typed);
        CVGradeOutOfView view;
        whenDialogShows([&](QDialog* dialog) {
            EXPECT_EQ(outOfText(dialog), c.shown);
            EXPECT_EQ(dialog->windowTitle(), "Nota");
            EXPECT_EQ(dialog->findChild<HyperLabel*>("hblMessage")->HeaderCaption(),
                      QString::fromUtf8("¿%1 sobre cuánto?").arg(c.grade));
            auto* box = dialog->findChild<QLineEdit*>("txtOutOf");
            // What the person types replaces the proposal.
            EXPECT_EQ(box->selectedText(), box->text());
            for (const Key& key : c.keys)
                press(box, key);
            EXPECT_EQ(box->text(), c.typed);
            // Unticked so that no row stores a default; the check after the loop confirms that
            // nothing was written.
            dialog->findChild<QCheckBox*>("chkDefault")->setChecked(false);
            EXPECT_EQ(dialog->findChild<QPushButton*>("cmdOK")->isEnabled(), c.answer > 0);
            clickOK(dialog);
            // After a refused OK the dialog is still open. whenDialogShows then rejects it, and
            // that is how getGradeScale comes to answer 0.
            EXPECT_EQ(dialog->isVisible(), c.answer == 0);
        });
        EXPECT_FLOAT_EQ(view.getGradeScale(QString::fromUtf8(c.grade)), c.answer);
    }
    EXPECT_EQ(storedScale(), "(none)");
}

TEST(GradeOutOfView, OkWithTheBoxCheckedStoresTheDefault)
{
    TempRegistry registry;
    openSettingsKey();
    CVGradeOutOfView view;
    whenDialogShows([](QDialog* dialog) {
        // The default box is left as the dialog opens it, and the stored 100 shows that it starts
        // ticked.
        dialog->findChild<QLineEdit*>("txtOutOf")->setText("100");
        clickOK(dialog);
    });
    EXPECT_FLOAT_EQ(view.getGradeScale(85), 100);
    EXPECT_EQ(storedScale(), "100");
}

TEST(GradeOutOfView, ClosingOtherwiseAnswersNothingAndStoresNothing)
{
    TempRegistry registry;
    openSettingsKey();
    CVGradeOutOfView view;
    whenDialogShows([](QDialog* dialog) {
        // 20 would be a good scale for a 7, so the answer of 0 comes from the Escape and not from
        // the value. The line edit has no use for that key and it passes up to the dialog, which
        // closes.
        dialog->findChild<QLineEdit*>("txtOutOf")->setText("20");
        press(dialog->findChild<QLineEdit*>("txtOutOf"), Key{Qt::Key_Escape, Qt::NoModifier, QString()});
    });
    EXPECT_FLOAT_EQ(view.getGradeScale(7), 0);
    EXPECT_EQ(storedScale(), "(none)");
}

TEST(GradeSanityCheck, NumericGradeWithoutScaleAsksOnce)
{
    GradeBoxes boxes;
    QLineEdit* grade = boxes.grade;
    QLineEdit* outOf = boxes.outOf;

    int dialogs = 0;
    // The blanks around the 8 do not keep it from being read as a number.
    grade->setText(" 8 ");
    whenDialogShows([&](QDialog* dialog) {
        ++dialogs;
        EXPECT_EQ(outOfText(dialog), "10");
        clickOK(dialog);
    });
    leaveBox(grade);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(outOf->text(), "10");
    EXPECT_EQ(storedScale(), "10");

    // Stored: the next empty scale is filled without asking.
    outOf->clear();
    // No check is queued this time, so a second dialog would stay open and stop the test here.
    leaveBox(grade);
    EXPECT_EQ(outOf->text(), "10");
    EXPECT_EQ(dialogs, 1);
}

TEST(GradeSanityCheck, NothingHappensForWordsOrKnownScales)
{
    GradeBoxes boxes;
    QLineEdit* grade = boxes.grade;
    QLineEdit* outOf = boxes.outOf;
    struct Case {
        const char* name;
        const char* grade;
        const char* outOf;
    };
    // Words need no scale, blanks count as no grade, and a scale already given is left alone.
    const Case cases[] = {
        {"grade in words", "Notable", ""},
        {"empty grade", "  ", ""},
        {"scale given", "8", "10"},
    };
    // Alive during the whole loop, so a dialog that should not open is counted and closed instead
    // of blocking the test.
    DialogCloser closed;
    for (const auto& c : cases) {
        grade->setText(c.grade);
        outOf->setText(c.outOf);
        leaveBox(grade);
        EXPECT_EQ(outOf->text(), c.outOf) << c.name;
    }
    EXPECT_EQ(closed.dialogs, 0);
    EXPECT_EQ(storedScale(), "(none)");
}

// Only leaving the box within the page asks: the window losing activation (the
// person switching to another program) or a menu opening does not; and a question
// closed without an answer leaves the scale box empty.
TEST(GradeSanityCheck, AsksOnlyWhenTheBoxIsLeftWithinThePage)
{
    GradeBoxes boxes;
    DialogCloser closed;
    boxes.grade->setText("8,5");
    leaveBox(boxes.grade, Qt::ActiveWindowFocusReason);
    leaveBox(boxes.grade, Qt::PopupFocusReason);
    // Counted before the loop, so a dialog opened for either of these two reasons is not mistaken
    // for one of the three expected below.
    EXPECT_EQ(closed.dialogs, 0);
    // The scale box is still empty after each refusal, so each of the three reasons asks again:
    // three dialogs.
    for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::BacktabFocusReason}) {
        leaveBox(boxes.grade, reason);
        EXPECT_EQ(boxes.outOf->text(), "");
    }
    EXPECT_EQ(closed.dialogs, 3);
    EXPECT_EQ(storedScale(), "(none)");
}

// The grade box read with the keyboard: Tab goes from the scale to the box under it
// and then to OK, and Return on OK presses OK.
TEST(GradeOutOfView, TabFollowsTheBoxAsItReadsAndReturnPressesItsButton)
{
    TempRegistry registry;
    openSettingsKey();
    // Each call opens a new dialog and hands its tab chain to the visitor while the dialog is up.
    // returnPressFaults is given this same opener, so it can have a dialog of its own to press
    // Return in.
    const auto open = [](const FocusWalk::Visit& visit) {
        CVGradeOutOfView view;
        whenDialogShows([&](QDialog* dialog) {
            // The dialog is activated before its chain is read, as the offscreen platform moves no
            // focus between windows by itself.
            FocusWalk::activate(dialog);
            visit(FocusWalk::tabChain(dialog));
        });
        view.getGradeScale(QStringLiteral("7"));
    };
    open([](const std::vector<FocusWalk::Stop>& chain) {
        // Ends the visit when the chain has another length, since the lines below index its three
        // stops.
        ASSERT_EQ(chain.size(), 3u) << FocusWalk::describe(chain).toStdString();
        EXPECT_EQ(chain[0].widget->objectName(), "txtOutOf");
        EXPECT_EQ(chain[1].widget->objectName(), "chkDefault");
        EXPECT_EQ(chain[2].widget->objectName(), "cmdOK");
        EXPECT_EQ(FocusWalk::readingOrderFaults(chain), QStringList());
    });
    EXPECT_EQ(FocusWalk::returnPressFaults(open), QStringList());
}
