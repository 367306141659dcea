/*
 * Tests wrappers that are laid over plain Qt widgets and steer what can be entered or clicked. A
 * test makes the widget, hands it to the wrapper's Create() and then mostly works on the widget
 * itself, with setText() or with events sent straight to it. The wrapper thus has to react through
 * what it hooked into the widget. Results are read from both sides, the widget's state and the
 * wrapper's getters.
 */
#include "TestSupport.h"

#include "core/IVoidFunctor.h"
#include "wizard/CVLink.h"
#include "wizard/CVNumericTextBox.h"
#include "wizard/CVSizeLimitedTextBox.h"
#include "wizard/CVYearPicker.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Types one character; true when the box's text changed.
bool type(QLineEdit* box, const QString& c)
{
    const QString before = box->text();
    // Only the backspace needs a key code. The other characters travel in the event's text with
    // key 0, and the box inserts them from there.
    const int key = c == "\b" ? int(Qt::Key_Backspace) : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c);
    QApplication::sendEvent(box, &press);
    return box->text() != before;
}

void loseFocus(QWidget* w)
{
    // A sent event arrives even if the widget never had the focus, so no window has to be shown.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(w, &out);
}

} // namespace

TEST(NumericTextBox, KeepsTheValueWithinItsBounds)
{
    QLineEdit box;
    CVNumericTextBox numeric;
    // Create() takes the upper bound before the lower one, so this box runs from 0 to 100.
    numeric.Create(&box, 100, 0);
    EXPECT_EQ(box.text(), "0"); // not a number: the lower bound
    EXPECT_EQ(numeric.FormatMask(), "#,##0");
    EXPECT_TRUE(numeric.AutoSelect());
    EXPECT_EQ(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    struct Case {
        const char* name;
        const char* typed;
        const char* shown;
        float value;
    };
    // The cases share one box and build on each other, so their order matters: the pasted letters
    // fall back to 7.5 because the case before left it as the last accepted text.
    const Case cases[] = {
        {"within the bounds", "42", "42", 42},
        {"above the upper bound", "150", "100", 100},
        {"below the lower bound", "-5", "0", 0},
        {"decimal point", "7.5", "7.5", 7.5f},
        {"pasted letters", "abc", "7.5", 7.5f}, // back to the last accepted text
        {"comma decimal reads its whole part", "8,5", "8,5", 8},
    };
    for (const auto& c : cases) {
        box.setText(c.typed);
        EXPECT_EQ(box.text(), c.shown) << c.name;
        EXPECT_FLOAT_EQ(numeric.Value(), c.value) << c.name;
    }
}

TEST(NumericTextBox, FiltersKeys)
{
    QLineEdit box;
    CVNumericTextBox numeric;
    numeric.Create(&box, 1000, -1000);
    box.setText("5");
    box.end(false);
    // Starting from 5, the keys give 51, 512, 51 again, then 51 with a trailing point, and 51.5.
    // The unfinished number with its bare point has to be let through, or no decimal could be
    // typed.
    for (const char* key : {"1", "2", "\b", ".", "5"})
        EXPECT_TRUE(type(&box, key)) << key;
    EXPECT_EQ(box.text(), "51.5");
    // The letter e and the plus sign are refused although a number such as 1e+5 could be written
    // with them.
    for (const char* key : {"a", "e", " ", "+"})
        EXPECT_FALSE(type(&box, key)) << key;
    box.setText("");
    EXPECT_EQ(box.text(), "51.5"); // an empty text is no number
    box.home(false);
    EXPECT_TRUE(type(&box, "-"));
    EXPECT_EQ(box.text(), "-51.5");
    box.end(false);
    EXPECT_TRUE(type(&box, ","));
}

TEST(NumericTextBox, NumberTextKeptAtCreate)
{
    QLineEdit box("12");
    CVNumericTextBox numeric;
    numeric.Create(&box, 100, 20);
    EXPECT_EQ(box.text(), "12"); // kept as it was; the bounds apply on the next change
    // 12 lies below the lower bound of 20, so Value() already answers with the bound while the box
    // still shows 12.
    EXPECT_FLOAT_EQ(numeric.Value(), 20);
    numeric.setValue(85);
    EXPECT_EQ(box.text(), "85");
    EXPECT_FLOAT_EQ(numeric.Value(), 85);
    numeric.setEnabled(false);
    EXPECT_FALSE(numeric.Enabled());
}

TEST(NumericTextBox, FormatMask)
{
    QLineEdit box;
    CVNumericTextBox numeric;
    numeric.Create(&box, 1e9f, -1e9f);
    box.setText("0");
    numeric.setFormatMask("###");
    EXPECT_EQ(numeric.FormatMask(), "#,##0"); // "###" formats 0 as nothing: refused
    // Whether a mask is taken depends on the number in the box: 1234 gives a text under the mask
    // that was refused for 0.
    box.setText("1234");
    numeric.setFormatMask("###");
    EXPECT_EQ(numeric.FormatMask(), "###");

    struct Case {
        double value;
        const char* mask;
        const char* text;
    };
    // A # shows a digit only where the number has one, while a 0 forces one. So 0 is empty under
    // ### but shown under #,##0, and 2.5 gets no trailing zero under 0.##. Digits beyond the mask
    // are rounded: 1234.6 becomes 1,235.
    const Case cases[] = {
        {1234.6, "#,##0", "1,235"}, {0, "###", ""},        {0, "#,##0", "0"},
        {3.14159, "0.00", "3.14"},  {-42, "#,##0", "-42"}, {1234567, "#,##0", "1,234,567"},
        {2.5, "0.##", "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVNumericTextBox::formatNumber(c.value, c.mask), c.text) << c.value << " " << c.mask;

    numeric.setFormatMask("#,##0");
    numeric.setFormat(true);
    box.setText("-2500");
    loseFocus(&box);
    EXPECT_EQ(box.text(), "-2,500");
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(SizeLimitedTextBox, RefusesTheKeyBeyondTheLimitAndCutsPastes)
{
    QLineEdit box;
    CVSizeLimitedTextBox limited;
    std::vector<QString> exceeded;
    QObject::connect(&limited, &CVSizeLimitedTextBox::OnSizeExceed,
                     [&](CVSizeLimitedTextBox* control, const QString& text) {
                         EXPECT_EQ(control, &limited);
                         exceeded.push_back(text);
                     });
    limited.Create(&box, 59);
    const QString full(59, QLatin1Char('a'));
    box.setText(full);
    EXPECT_TRUE(exceeded.empty());
    EXPECT_FALSE(type(&box, "b")); // the 60th character
    ASSERT_EQ(exceeded.size(), 1u);
    // A refused key reports the 59 characters the box holds, without the new one. A paste that is
    // too long reports the whole text from before the cut, all 70 characters.
    EXPECT_EQ(exceeded[0], full);
    EXPECT_TRUE(type(&box, "\b")); // control keys pass

    const QString pasted(70, QLatin1Char('x'));
    box.setText(pasted);
    EXPECT_EQ(box.text(), pasted.left(59));
    ASSERT_EQ(exceeded.size(), 2u);
    EXPECT_EQ(exceeded[1], pasted);

    // A lower limit cuts the text at once. A higher one afterwards cannot bring the lost
    // characters back, so the length stays 10.
    limited.setMaxSize(10);
    EXPECT_EQ(box.text().size(), 10);
    limited.setMaxSize(20);
    EXPECT_EQ(box.text().size(), 10);
    EXPECT_EQ(limited.Text(), box.text());
}

TEST(SizeLimitedTextBox, CutsTheTextItIsMadeOn)
{
    QLineEdit box(QString(30, QLatin1Char('z')));
    CVSizeLimitedTextBox limited;
    limited.Create(&box, 25);
    EXPECT_EQ(box.text().size(), 25);
}

TEST(YearPicker, ListsThePresentAndAHundredYearsBack)
{
    QComboBox combo;
    combo.setEditable(true);
    CVYearPicker picker;
    picker.Create(&combo, "Presente", "Esta no es una fecha válida.\nPor favor, introduzca solamente el año.");
    const int year = QDate::currentDate().year();
    // One entry for the present and the years from this one to 100 years back, both ends included:
    // 1 + 101 = 102.
    ASSERT_EQ(combo.count(), 102);
    EXPECT_EQ(combo.itemText(0), "Presente");
    EXPECT_EQ(combo.itemText(1), QString::number(year));
    EXPECT_EQ(combo.itemText(101), QString::number(year - 100));
}

TEST(YearPicker, WarnsAboutATypedEntryThatIsNoYear)
{
    QComboBox combo;
    combo.setEditable(true);
    CVYearPicker picker;
    picker.Create(&combo, "Presente", "Esta no es una fecha válida.");
    struct Case {
        const char* name;
        const char* text;
        bool warns;
    };
    const Case cases[] = {
        {"two digits", "98", true},
        {"a word", "ayer", true},
        {"five digits", "19988", true},
        {"a year", "1998", false},
        {"the present", "Presente", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        // Requests pile up in one shared list, so it is emptied for each case; a warning left from
        // an earlier case would be counted again.
        TestSupport::modalRequests().clear();
        combo.setEditText(c.text);
        loseFocus(&combo);
        EXPECT_EQ(TestSupport::modalRequests().size(), c.warns ? 1u : 0u) << c.name;
        if (c.warns) {
            EXPECT_EQ(TestSupport::modalRequests().front().text, "Esta no es una fecha válida.") << c.name;
        }
        EXPECT_EQ(picker.Text(), c.text) << c.name; // never changed
    }
    EXPECT_TRUE(CVYearPicker::IsYearOK("2024"));
    EXPECT_FALSE(CVYearPicker::IsYearOK("024"));
}

TEST(Link, RunsItsCommandOnAClick)
{
    struct Counter : IVoidFunctor {
        void Exec() override { ++runs; }
        int runs = 0;
    };
    auto action = std::make_shared<Counter>();
    QLabel label;
    label.resize(100, 20);
    CVLink link;
    // The colour has red in its lowest byte, as a Windows COLORREF does, so 0x0000FF comes back as
    // QColor(255, 0, 0).
    link.Create(&label, "Ver ejemplos", action, "Verdana", 9, 0x0000FF, true);
    EXPECT_EQ(label.text(), "Ver ejemplos");
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    // The release alone has to run the command, as no press is sent before it. The point 5,5 lies
    // inside the 100 by 20 label.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&label, &release);
    EXPECT_EQ(action->runs, 1);
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}
