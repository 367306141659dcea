/*
 * Covers the making of a new label sheet, first as plain calculation and then through the dialog.
 * The calculation tests hand values to CNewLabel::check and compare the failing step, the text id
 * and whether it is a question. The dialog tests register a callback with whenModalShows and call
 * getNewLabel; the callback types into the boxes and presses OK or rejects, and the answer, the
 * CLabel and the recorded message boxes are examined afterwards. Locale, paper, modal answer and
 * recorded requests live outside the tests, so these set or clear what they depend on.
 */
#include "TempRegistry.h"
#include "TestSupport.h"
#include "WhenModalShows.h"

#include "core/GLocale.h"
#include "core/GString.h"
#include "printing/CLabel.h"
#include "printing/CNewLabel.h"
#include "printing/GPaperSize.h"

#include <QComboBox>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Values = CNewLabel::Values;

// One row of 2 x 2 labels whose totals are given: total width = 2 x 4 + margins.
Values sheetOf(double totalWidth, double totalHeight, double unitLabel)
{
    Values v;
    v.name = QStringLiteral("Prueba");
    v.columns = 2;
    v.rows = 2;
    v.labelWidth = float(unitLabel);
    v.labelHeight = float(unitLabel);
    // The margins take what the labels leave, halved for the two sides: sheetOf(8, 10, 3) gives (8
    // - 6) / 2 = 1 left and right and (10 - 6) / 2 = 2 on top. Only a top margin is set, so the
    // total height is reached by counting it at the bottom as well.
    v.leftMargin = v.rightMargin = float((totalWidth - 2 * unitLabel) / 2);
    v.topMargin = float((totalHeight - 2 * unitLabel) / 2);
    v.labelTopMargin = v.labelLeftMargin = 0;
    return v;
}

// Holds the user locale for the length of a scope; the destructor resets it even when a failed
// ASSERT leaves the test early. Declare it before the dialog, so that the dialog is built under
// that locale and gone before the reset.
class NewLabelTestPinnedLocale {
public:
    explicit NewLabelTestPinnedLocale(const QLocale& locale) { GLocale::setUserLocale(locale); }
    ~NewLabelTestPinnedLocale() { GLocale::resetUserLocale(); }
};

} // namespace

TEST(NewLabelChecks, TheFirstFailingStepDecides)
{
    struct Case {
        const char* what;
        bool metric;
        Values values;
        int step;
        int stringId;
    };
    // Works on a copy, so a case can spoil a field or two while inch and mm stay good for the
    // cases after it.
    const auto with = [](Values v, const std::function<void(Values&)>& change) {
        change(v);
        return v;
    };
    const Values inch = sheetOf(8, 10, 3);
    const Values mm = sheetOf(200, 280, 90);
    // The table fixes the order of the checks as well as their limits. Where a case aims at a late
    // step, other fields are bent to keep the earlier ones quiet: a top margin of 5.5 with two
    // rows of 3 in would come to 2 x 5.5 + 6 = 17 in and stop at step 3, so rows is 0 to let step
    // 4 speak. A label margin of 1.5 is exactly half of the 3 in label, and that already fails.
    const std::vector<Case> cases = {
        {"initial values", false, Values{}, 1, 8556},
        {"no height", false, with(inch, [](Values& v) { v.labelHeight = 0; }), 1, 8556},
        {"size before name", false, with(inch, [](Values& v) { v.labelWidth = 0; v.name.clear(); }), 1, 8556},
        {"no name", false, with(inch, [](Values& v) { v.name.clear(); }), 2, 8555},
        {"blank name", false, with(inch, [](Values& v) { v.name = QStringLiteral("   "); }), 2, 8555},
        {"inches fit", false, inch, 0, 0},
        {"8.6 in wide passes", false, sheetOf(8.6, 10, 3), 0, 0},
        {"9.6 in wide warns", false, sheetOf(9.6, 10, 3), 3, 8553},
        {"11.4 in high passes", false, sheetOf(8, 11.4, 3), 0, 0},
        {"11.5 in high warns", false, sheetOf(8, 11.5, 3), 3, 8554},
        {"too wide and too high speaks of both", false, sheetOf(9.6, 11.5, 3), 3, 49802},
        {"both in millimetres", true, sheetOf(215, 300, 90), 3, 49802},
        {"millimetres fit", true, mm, 0, 0},
        {"300 mm high warns", true, sheetOf(200, 300, 90), 3, 8554},
        {"212 mm wide passes", true, sheetOf(212, 280, 90), 0, 0},
        {"215 mm wide warns", true, sheetOf(215, 280, 90), 3, 8553},
        {"vertical sheet margin", false,
         with(inch, [](Values& v) { v.topMargin = 5.5f; v.rows = 0; }), 4, 8543},
        {"horizontal sheet margin", false,
         with(inch, [](Values& v) { v.leftMargin = v.rightMargin = 4.5f; v.columns = 0; v.horizontalGap = 0; }), 5,
         8542},
        {"label's vertical margin", false, with(inch, [](Values& v) { v.labelTopMargin = 1.5f; }), 6, 8541},
        {"label's horizontal margin", false, with(inch, [](Values& v) { v.labelLeftMargin = 1.5f; }), 7, 8540},
        {"both label margins: the vertical one first", false,
         with(inch, [](Values& v) { v.labelTopMargin = v.labelLeftMargin = 1.5f; }), 6, 8541},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CNewLabel::Verdict verdict = CNewLabel::check(c.values, c.metric);
        EXPECT_EQ(verdict.step, c.step);
        EXPECT_EQ(verdict.stringId, c.stringId);
        // Steps 1 and 2 are plain refusals; from step 3 on the verdict is a question the user may
        // answer with Yes. Step 0 means that nothing failed, and so asks nothing.
        EXPECT_EQ(verdict.question, c.step >= 3);
    }
}

TEST(NewLabelChecks, ThePageSizeQuestionNamesThePaperOfTheLocale)
{
    EXPECT_EQ(CNewLabel::verdictText({3, 8554, true}, true),
              QStringLiteral("Esta hoja de etiquetas parece demasiado larga para tamaño DIN A4.\n"
                             "¿Deseas guardarla de todos modos?"));
    EXPECT_TRUE(CNewLabel::verdictText({3, 8553, true}, false).contains(QStringLiteral("ancha para tamaño Carta.")));
    EXPECT_TRUE(CNewLabel::verdictText({3, 49802, true}, true)
                    .contains(QStringLiteral("demasiado ancha y demasiado larga para tamaño DIN A4.")));
}

// The dialog itself, answered as a user would.
class NewLabelDialog : public ::testing::Test {
protected:
    // The recorded requests outlive a test, so they are emptied first; the counts expected below
    // would otherwise include earlier messages.
    void SetUp() override { TestSupport::modalRequests().clear(); }
    // Puts back the answer 0, since one test sets 6 and later message boxes would get it too.
    void TearDown() override { TestSupport::setModalAnswer(0); }
    // Runs the dialog on A4 in Spain, handing it to `act` once it shows.
    int runSpanishA4(CLabel& sheet, const std::function<void(CNewLabel&)>& act)
    {
        NewLabelTestPinnedLocale spain(QLocale(QLocale::Spanish, QLocale::Spain));
        GPaperSize::choose(GPaperSize::A4);
        CNewLabel dialog;
        // The callback has to be in place before getNewLabel, which returns only once the dialog
        // is closed. For the same reason act must leave it closed, by an OK that passes or by a
        // reject.
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* d = qobject_cast<CNewLabel*>(shown);
            ASSERT_TRUE(d);
            act(*d);
        });
        return dialog.getNewLabel(sheet);
    }
    TempRegistry registry;
};

// The initial values have no usable label size, so OK stops at step 1 with text 8556. Visibility
// is noted before reject, because after it the dialog is closed in either case. getNewLabel gives
// 2 for a cancelled dialog and 1 for an accepted one.
TEST_F(NewLabelDialog, OkAtOnceTellsTheSizeAndKeepsTheDialog)
{
    NewLabelTestPinnedLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
    GPaperSize::choose(GPaperSize::Letter);
    CNewLabel dialog;
    CLabel sheet;
    bool stillOpen = false;
    TestSupport::whenModalShows([&](QDialog* shown) {
        auto* d = qobject_cast<CNewLabel*>(shown);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Crear un nuevo tipo de etiqueta"));
        EXPECT_EQ(d->box("txtLabelTopMargin")->text(), QStringLiteral("0.16"));
        EXPECT_EQ(d->box("txtColumns")->text(), QStringLiteral("1"));
        EXPECT_EQ(d->printerType()->currentText(), QStringLiteral("De inyección"));
        EXPECT_FALSE(d->box("txtRightMargin")->isEnabled());
        d->cmdOK_Click();
        stillOpen = d->isVisible();
        d->reject();
    });
    EXPECT_EQ(dialog.getNewLabel(sheet), 2);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].text, GString::rcString(8556));
    EXPECT_EQ(TestSupport::modalRequests()[0].caption, GString::rcString(8700));
    EXPECT_TRUE(sheet.Name().isEmpty()) << "a cancelled dialog leaves the sheet alone";
}

// The values just fit A4, so no question is raised: across, 2 x 4.5 + 2 x 99 + 2.5 = 209.5 of 210
// mm; down, 2 x 12.5 + 8 x 34 = 297 of 297 mm. Numbers are typed with the Spanish comma, the
// blanks round the name are dropped, and a box left untouched keeps its initial value, as the
// label's top margin of 4 shows.
TEST_F(NewLabelDialog, AcceptedValuesFillTheSheetInThePapersUnit)
{
    CLabel sheet;
    const int answer = runSpanishA4(sheet, [&](CNewLabel& dialog) {
        CNewLabel* d = &dialog;
        EXPECT_EQ(d->box("txtLabelTopMargin")->text(), QStringLiteral("4"));
        d->box("txtName")->setText(QStringLiteral("  Apli 1285  "));
        d->box("txtColumns")->setText(QStringLiteral("2"));
        d->box("txtRows")->setText(QStringLiteral("8"));
        d->box("txtTopMargin")->setText(QStringLiteral("12,5"));
        d->box("txtLeftMargin")->setText(QStringLiteral("4,5"));
        d->box("txtHorizontalGap")->setText(QStringLiteral("2,5"));
        d->box("txtLabelWidth")->setText(QStringLiteral("99"));
        d->box("txtLabelHeight")->setText(QStringLiteral("34"));
        d->printerType()->setCurrentIndex(0);
        EXPECT_EQ(d->box("txtRightMargin")->text(), QStringLiteral("4,5")) << "the right margin follows the left";
        if (const QString shots = qEnvironmentVariable("LABELS_SHOTS"); !shots.isEmpty())
            d->grab().save(shots + QStringLiteral("/dialog.png"));
        d->cmdOK_Click();
    });
    ASSERT_EQ(answer, 1);
    EXPECT_TRUE(TestSupport::modalRequests().empty());
    EXPECT_EQ(sheet.Name(), QStringLiteral("Apli 1285"));
    EXPECT_EQ(sheet.PrinterType(), 0);
    EXPECT_EQ(sheet.Columns(), 2);
    EXPECT_EQ(sheet.Rows(), 8);
    EXPECT_FLOAT_EQ(sheet.SheetTopMargin(), 12.5f);
    EXPECT_FLOAT_EQ(sheet.SheetLeftMargin(), 4.5f);
    EXPECT_FLOAT_EQ(sheet.SheetRightMargin(), 4.5f);
    EXPECT_FLOAT_EQ(sheet.HorizontalGap(), 2.5f);
    EXPECT_FLOAT_EQ(sheet.LabelTopMargin(), 4.0f);
    EXPECT_FLOAT_EQ(sheet.LabelWidth(), 99.0f);
    EXPECT_EQ(sheet.PaperType(), CLabel::A4);
    EXPECT_EQ(sheet.Units(), CLabel::Millimeters);
}

// Three labels of 4 in take 12 in, more than Letter's 8.5, so OK asks about the width. Answer 6 is
// Yes and accepts the sheet without the later steps: a label margin of 3 in on both sides exceeds
// the 4 in label and would raise a second request if they ran.
TEST_F(NewLabelDialog, YesToAWarningKeepsTheSheetAtOnce)
{
    NewLabelTestPinnedLocale us(QLocale(QLocale::English, QLocale::UnitedStates));
    GPaperSize::choose(GPaperSize::Letter);
    TestSupport::setModalAnswer(6);
    CNewLabel dialog;
    CLabel sheet;
    TestSupport::whenModalShows([&](QDialog* shown) {
        auto* d = qobject_cast<CNewLabel*>(shown);
        ASSERT_TRUE(d);
        d->box("txtName")->setText(QStringLiteral("Ancha"));
        d->box("txtColumns")->setText(QStringLiteral("3"));
        d->box("txtLabelWidth")->setText(QStringLiteral("4"));
        d->box("txtLabelHeight")->setText(QStringLiteral("1"));
        d->box("txtLabelLeftMargin")->setText(QStringLiteral("3")); // would fail step 7 too
        d->cmdOK_Click();
    });
    ASSERT_EQ(dialog.getNewLabel(sheet), 1);
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u) << "no further check after a Yes";
    EXPECT_TRUE(TestSupport::modalRequests()[0].text.startsWith(QStringLiteral("Esta hoja de etiquetas parece demasiado ancha")));
    EXPECT_EQ(sheet.Columns(), 3);
    EXPECT_EQ(sheet.Units(), CLabel::Inches);
}

// A sheet is made on the paper the person chose, whatever the locale: Letter
// chosen in Spain gives a Letter sheet typed in inches (with the locale's comma).
TEST_F(NewLabelDialog, ANewSheetTakesThePaperInForce)
{
    NewLabelTestPinnedLocale spain(QLocale(QLocale::Spanish, QLocale::Spain));
    struct Case {
        qint32 paper;
        qint32 sheetPaper;
        qint32 units;
        int unitsText;
    };
    // Each row pairs the paper as GPaperSize is told it with the code the sheet stores, its unit
    // and the id of the unit's text. The locale stays Spanish for both rows, so only the paper can
    // account for the difference.
    const Case cases[] = {
        {GPaperSize::Letter, CLabel::Letter, CLabel::Inches, 8559},
        {GPaperSize::A4, CLabel::A4, CLabel::Millimeters, 8552},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        GPaperSize::choose(c.paper);
        CLabel made;
        made.Create(QStringLiteral("Mía"), QString(), 0, 7, 2, 0.5f, 0.2f, 0.2f, 0.1f, 0, 0.1f, 0.1f, 4, 1.5f);
        EXPECT_EQ(made.PaperType(), c.sheetPaper);
        EXPECT_EQ(made.Units(), c.units);
        CNewLabel dialog;
        CLabel sheet;
        QString unitsShown;
        TestSupport::whenModalShows([&](QDialog* shown) {
            auto* d = qobject_cast<CNewLabel*>(shown);
            ASSERT_TRUE(d);
            // unitsShown stays empty unless some label's text equals the unit's text exactly; the
            // check after the dialog rests on that.
            for (const QLabel* label : d->findChildren<QLabel*>())
                if (label->text() == GString::rcString(c.unitsText))
                    unitsShown = label->text();
            d->reject();
        });
        dialog.getNewLabel(sheet);
        EXPECT_FALSE(unitsShown.isEmpty()) << "the dialog names the paper's unit";
    }
}

// Every box says what it holds, and the drawing is the sheet the boxes make.
TEST_F(NewLabelDialog, EveryBoxHasACaptionAndTheDrawingFollowsTheValues)
{
    CLabel sheet;
    runSpanishA4(sheet, [&](CNewLabel& dialog) {
        CNewLabel* d = &dialog;
        // A box counts as captioned when a label with visible text has it as its buddy, Qt's link
        // between a label and the field it describes.
        QSet<const QWidget*> captioned;
        for (const QLabel* label : d->findChildren<QLabel*>())
            if (label->buddy() && !label->text().trimmed().isEmpty())
                captioned.insert(label->buddy());
        for (const char* name : {"txtColumns", "txtRows", "txtTopMargin", "txtLeftMargin", "txtRightMargin",
                                 "txtVerticalGap", "txtHorizontalGap", "txtLabelLeftMargin", "txtLabelTopMargin",
                                 "txtLabelWidth", "txtLabelHeight"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(d->box(name));
            EXPECT_TRUE(captioned.contains(d->box(name)));
        }
        d->box("txtColumns")->setText(QStringLiteral("2"));
        d->box("txtRows")->setText(QStringLiteral("4"));
        d->box("txtLabelWidth")->setText(QStringLiteral("70"));
        d->box("txtLabelHeight")->setText(QStringLiteral("50"));
        d->box("txtLeftMargin")->setText(QStringLiteral("10"));
        d->box("txtTopMargin")->setText(QStringLiteral("20"));
        // Drawn sizes are compared as shares of the paper, so the size of the drawing in pixels
        // does not matter: a 70 mm label must take a third of the 210 mm width. This rectangle is
        // used again after the edits below, so the paper has to keep its place when the values
        // change.
        const QRectF paper = d->drawnPaper();
        ASSERT_FALSE(paper.isEmpty());
        EXPECT_NEAR(paper.height() / paper.width(), 297.0 / 210.0, 0.01) << "the paper in force, to scale";
        const QRectF first = d->drawnLabel(0, 0);
        EXPECT_NEAR(first.width() / paper.width(), 70.0 / 210.0, 0.01);
        EXPECT_NEAR((first.left() - paper.left()) / paper.width(), 10.0 / 210.0, 0.01);
        EXPECT_NEAR((first.top() - paper.top()) / paper.height(), 20.0 / 297.0, 0.01);
        d->box("txtLabelWidth")->setText(QStringLiteral("95"));
        d->box("txtHorizontalGap")->setText(QStringLiteral("5"));
        EXPECT_NEAR(d->drawnLabel(0, 0).width() / paper.width(), 95.0 / 210.0, 0.01) << "the drawing follows";
        // The second label of the row starts after the left margin, one label and the gap: 10 + 95
        // + 5 = 110 mm. The second argument of drawnLabel is thus the column.
        EXPECT_NEAR((d->drawnLabel(0, 1).left() - paper.left()) / paper.width(), 110.0 / 210.0, 0.01);
        d->box("txtHorizontalGap")->setFocus();
        if (const QString shots = qEnvironmentVariable("LABELS_SHOTS"); !shots.isEmpty())
            d->grab().save(shots + QStringLiteral("/dialog-follows.png"));
        d->reject();
    });
}
