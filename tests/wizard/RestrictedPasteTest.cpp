/*
 * Tests that text restrictions hold however the text gets into a box: by key, paste, input method
 * or the replacing of a selection. A wrapper is created over a Qt box with a rule and, if wanted,
 * a check. A change in the box is shown to the check and cut or cleaned by the rule, and the
 * observer hears when the size limit was hit. Text set through the wrapper's own setText() is
 * exempt from the limit.
 */
#include "wizard/CNullSemanticMistake.h"
#include "wizard/CTextRestrictionComposite.h"
#include "wizard/CTextSizeRestriction.h"
#include "wizard/CNoIsisForbiddenChars.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVNumericTextBox.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/CVSizeLimitedTextBox.h"
#include "wizard/ITextRestrictionObserver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

struct Observer : ITextRestrictionObserver {
    void restrictionActivated(ITextRestriction*, const QString& text) override { heard << text; }
    QStringList heard;
};

// Accepts whatever it is asked about, so the check never interferes and only the texts it was
// shown are recorded.
struct RecordingCheck : CNullSemanticMistake {
    bool IsOk(const QString& text) override
    {
        asked << text;
        return true;
    }
    QStringList asked;
};

// A size limit followed by the reserved-character rule, as on the profile box.
struct LimitedBox {
    explicit LimitedBox(int limit)
    {
        auto size = std::make_shared<CTextSizeRestriction>();
        size->Create(limit);
        auto rule = std::make_shared<CTextRestrictionComposite>();
        rule->Add(size);
        rule->Add(std::make_shared<CNoIsisForbiddenChars>());
        // The observer registers with the composite alone and still has to hear from the size
        // limit inside it.
        rule->notifyMe(&observer);
        wrapper.Create(&box, rule, check);
    }
    void type(const QString& c)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(&box, &press);
    }
    // Members are destroyed in reverse order, so the wrapper goes first, while the box, the
    // observer and the check it works with still exist. Keep it last.
    QLineEdit box;
    Observer observer;
    std::shared_ptr<RecordingCheck> check = std::make_shared<RecordingCheck>();
    CVRestrictedTextbox wrapper;
};

} // namespace

TEST(RestrictedPaste, PastedTextStopsAtTheLimit)
{
    LimitedBox limited(10);
    limited.type("1");
    limited.type("2");
    EXPECT_TRUE(limited.observer.heard.isEmpty());
    // The box holds 2 of its 10 characters, so the first 8 of the 12 inserted ones fit and the
    // rest are dropped.
    limited.box.insert("abcdefghijkl"); // as a paste does
    EXPECT_EQ(limited.box.text(), "12abcdefgh");
    EXPECT_EQ(limited.observer.heard, QStringList{"12abcdefgh"}); // told once
    limited.type("x");
    EXPECT_EQ(limited.box.text(), "12abcdefgh");
    EXPECT_EQ(limited.observer.heard.size(), 2);
}

TEST(RestrictedPaste, PasteKeyAndClipboard)
{
    LimitedBox limited(6);
    QApplication::clipboard()->setText("Madrid, España");
    // Ctrl+V carries the control character 22 as its text. It must not be taken for typed input,
    // or the paste would never reach the box. Of the clipboard text, the first 6 characters stay.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&limited.box, &paste);
    EXPECT_EQ(limited.box.text(), "Madrid");
}

TEST(RestrictedPaste, InputMethodTextIsFilteredToo)
{
    LimitedBox limited(4);
    limited.type("a");
    // A commit string arrives without a key press, so a filter on keys alone would miss it. One of
    // the 4 places is taken, so 3 of the 5 characters fit; an accented letter counts as one.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ñandú"));
    QApplication::sendEvent(&limited.box, &commit);
    EXPECT_EQ(limited.box.text(), QStringLiteral("añan"));
}

TEST(RestrictedPaste, ReservedCharactersAreLeftToTheRemoval)
{
    LimitedBox limited(20);
    limited.box.insert(QStringLiteral("x^y\u00A7z"));
    EXPECT_EQ(limited.box.text(), "xyz");
    // The check sees the text before the caret and the section sign are taken out. Their removal
    // is not told to the observer, which hears only of the size limit here.
    EXPECT_EQ(limited.check->asked, QStringList{QStringLiteral("x^y\u00A7z")}); // once, as pasted
    EXPECT_TRUE(limited.observer.heard.isEmpty());
}

TEST(RestrictedPaste, TheWindowsOwnTextIsKeptWhole)
{
    LimitedBox limited(5);
    // The wrapper's setText() goes past the limit of 5 but not past the check, which is still
    // asked once.
    limited.wrapper.setText("a stored profile longer than the limit");
    EXPECT_EQ(limited.box.text(), "a stored profile longer than the limit");
    EXPECT_EQ(limited.check->asked.size(), 1);
}

TEST(RestrictedPaste, ReplacingASelectionCountsWhatItReplaces)
{
    LimitedBox limited(5);
    limited.wrapper.setText("abcde");
    // Start 1 and length 3 select bcd. The new length is 5 - 3 + 3 = 5, which reaches the limit
    // without exceeding it, so nothing is cut or told.
    limited.box.setSelection(1, 3);
    limited.box.insert("XYZ");
    EXPECT_EQ(limited.box.text(), "aXYZe");
    EXPECT_TRUE(limited.observer.heard.isEmpty());
}

TEST(RestrictedPaste, ComboBoxEditTextIsFiltered)
{
    QComboBox combo;
    combo.setEditable(true);
    auto size = std::make_shared<CTextSizeRestriction>();
    size->Create(3);
    CVRestrictedCombobox wrapper;
    // The check may be null, and a single restriction can serve as the rule without a composite
    // around it.
    wrapper.Create(&combo, size, nullptr);
    combo.lineEdit()->insert("abcdef");
    EXPECT_EQ(combo.currentText(), "abc");
    wrapper.setText("longer text"); // the wrapper's own text skips the change handling
    EXPECT_EQ(combo.currentText(), "longer text");
}

TEST(RestrictedPaste, MultiLineBox)
{
    QPlainTextEdit box;
    auto size = std::make_shared<CTextSizeRestriction>();
    size->Create(8);
    CVRestrictedTextbox wrapper;
    wrapper.Create(&box, size, nullptr);
    box.insertPlainText("one line and more");
    EXPECT_EQ(box.toPlainText(), "one line");
    // The line break counts as one character, so 3 + 1 + 4 = 8 fills the limit. The box's own
    // setPlainText() is restricted, unlike setText() on the wrapper.
    box.setPlainText("two\nlines");
    EXPECT_EQ(box.toPlainText(), "two\nline");
}

// At a box's limit, with the whole text chosen, Delete, Backspace and Ctrl+X empty
// it and nothing is told; the next character is still refused.
TEST(RestrictedPaste, DeletingAndCuttingWorkAtTheLimit)
{
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // These keys carry the control characters 127, 8 and 24 as text. A filter that only asked
    // whether an event has text would take them for input and refuse them in a full box.
    const Key keys[] = {
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QString(QChar(127))},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8))},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, QString(QChar(24))},
    };
    const auto press = [](QWidget* box, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(box, &event);
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        {
            // The profile: a multi-line box under a size limit.
            QPlainTextEdit box;
            auto size = std::make_shared<CTextSizeRestriction>();
            size->Create(1900);
            Observer told;
            size->notifyMe(&told);
            CVRestrictedTextbox wrapper;
            wrapper.Create(&box, size, nullptr);
            // Exactly 1900 characters fit, so filling the box tells the observer nothing, and an
            // entry in told could only come from the key.
            box.setPlainText(QString(1900, QLatin1Char('a')));
            box.selectAll();
            press(&box, k.key, k.modifiers, k.text);
            EXPECT_EQ(box.toPlainText(), QString()) << "profile";
            EXPECT_TRUE(told.heard.isEmpty()) << "profile";
        }
        {
            LimitedBox limited(6);
            limited.wrapper.setText("abcdef");
            limited.box.selectAll();
            press(&limited.box, k.key, k.modifiers, k.text);
            EXPECT_EQ(limited.box.text(), QString()) << "one-line box";
            EXPECT_TRUE(limited.observer.heard.isEmpty()) << "one-line box";
        }
        {
            QLineEdit box;
            CVSizeLimitedTextBox limited;
            int told = 0;
            QObject::connect(&limited, &CVSizeLimitedTextBox::OnSizeExceed, [&] { ++told; });
            limited.Create(&box, 5);
            box.setText("abcde");
            box.selectAll();
            press(&box, k.key, k.modifiers, k.text);
            EXPECT_EQ(box.text(), QString()) << "name box";
            EXPECT_EQ(told, 0) << "name box";
        }
        {
            // A number box refuses letters, never a deletion.
            QLineEdit box;
            CVNumericTextBox numeric;
            numeric.Create(&box, 1000, 0);
            box.setText("123");
            // The selection covers 23, so 1 is left, a number within the bounds. The box is not
            // emptied here because an empty text is no number and would bring back the last one.
            box.setSelection(1, 2);
            press(&box, k.key, k.modifiers, k.text);
            EXPECT_EQ(box.text(), "1") << "number box";
        }
    }
    // The counterpart: in a full box with nothing selected, a plain character is refused and told
    // once.
    LimitedBox limited(3);
    limited.wrapper.setText("abc");
    limited.box.end(false);
    limited.type("d");
    EXPECT_EQ(limited.box.text(), "abc");
    EXPECT_EQ(limited.observer.heard.size(), 1);
}
