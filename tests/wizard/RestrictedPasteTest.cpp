#include "wizard/CNullSemanticMistake.h"
#include "wizard/CTextRestrictionComposite.h"
#include "wizard/CTextSizeRestriction.h"
#include "wizard/CNoIsisForbiddenChars.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"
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
        rule->notifyMe(&observer);
        wrapper.Create(&box, rule, check);
    }
    void type(const QString& c)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(&box, &press);
    }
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
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(&limited.box, &paste);
    EXPECT_EQ(limited.box.text(), "Madrid");
}

TEST(RestrictedPaste, InputMethodTextIsFilteredToo)
{
    LimitedBox limited(4);
    limited.type("a");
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
    EXPECT_EQ(limited.check->asked, QStringList{QStringLiteral("x^y\u00A7z")}); // once, as pasted
    EXPECT_TRUE(limited.observer.heard.isEmpty());
}

TEST(RestrictedPaste, TheWindowsOwnTextIsKeptWhole)
{
    LimitedBox limited(5);
    limited.wrapper.setText("a stored profile longer than the limit");
    EXPECT_EQ(limited.box.text(), "a stored profile longer than the limit");
    EXPECT_EQ(limited.check->asked.size(), 1);
}

TEST(RestrictedPaste, ReplacingASelectionCountsWhatItReplaces)
{
    LimitedBox limited(5);
    limited.wrapper.setText("abcde");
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
    box.setPlainText("two\nlines");
    EXPECT_EQ(box.toPlainText(), "two\nline");
}
