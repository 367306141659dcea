#include "model/careerdata/GIsis.h"
#include "wizard/CNoIsisForbiddenChars.h"
#include "wizard/CVRestrictedCombobox.h"
#include "wizard/CVRestrictedTextbox.h"
#include "wizard/CNullSemanticMistake.h"
#include "wizard/ITextRestrictionObserver.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

struct RecordingObserver : ITextRestrictionObserver {
    void restrictionActivated(ITextRestriction* r, const QString& text) override
    {
        heard.emplace_back(r, text);
    }
    std::vector<std::pair<ITextRestriction*, QString>> heard;
};

// A check that fails on texts holding "bad" and records what it was asked.
struct RecordingCheck : CNullSemanticMistake {
    bool IsOk(const QString& text) override
    {
        asked << text;
        return !text.contains(QStringLiteral("bad"));
    }
    void Report() override { ++reports; }
    QStringList asked;
    int reports = 0;
};

// Types one character into the widget; true when the widget received it.
bool typeChar(QWidget* w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    return press.isAccepted();
}

TEST(GIsisForbiddenChars, RemovesAndDetectsTheReservedCharacters)
{
    EXPECT_EQ(GIsis::removeForbiddenChars(QStringLiteral("a^b\u00A7c")), QStringLiteral("abc"));
    EXPECT_TRUE(GIsis::hasForbiddenChars(QStringLiteral("a^b\u00A7c")));
    EXPECT_TRUE(GIsis::hasForbiddenChars(QStringLiteral("\u00A7")));
    EXPECT_FALSE(GIsis::hasForbiddenChars(QStringLiteral("abc\u00A6")));
    EXPECT_EQ(GIsis::ForbiddenChars(), (QStringList{QStringLiteral("^"), QStringLiteral("\u00A7")}));
    EXPECT_EQ(GIsis::updateChar(), QStringLiteral("\u00A7"));
    EXPECT_EQ(GIsis::MaxUpdateChars(), 7000);
}

TEST(CNoIsisForbiddenChars, RefusesOnlyTheReservedKeysAndTellsObservers)
{
    CNoIsisForbiddenChars rule;
    rule.Create(QVariant(42));
    RecordingObserver a, b;
    rule.notifyMe(&a);
    rule.notifyMe(&b);
    EXPECT_TRUE(rule.Exec(QStringLiteral("abc"), 'x', 3));
    EXPECT_TRUE(rule.Exec(QStringLiteral("abc"), 8, 3));
    EXPECT_TRUE(a.heard.empty());
    EXPECT_FALSE(rule.Exec(QStringLiteral("abc"), 94, 3));
    EXPECT_FALSE(rule.Exec(QStringLiteral("abcd"), 167, 4));
    ASSERT_EQ(a.heard.size(), 2u);
    EXPECT_EQ(a.heard[0].first, &rule);
    EXPECT_EQ(a.heard[0].second, QStringLiteral("abc"));
    EXPECT_EQ(b.heard.size(), 2u);
}

TEST(CVRestrictedTextbox, DropsRefusedKeysAndLetsOthersThrough)
{
    QLineEdit box;
    auto rule = std::make_shared<CNoIsisForbiddenChars>();
    RecordingObserver observer;
    rule->notifyMe(&observer);
    CVRestrictedTextbox wrapper;
    wrapper.Create(&box, rule, nullptr);
    typeChar(&box, u'a');
    typeChar(&box, u'^');
    typeChar(&box, QChar(0x00A7));
    typeChar(&box, u'b');
    EXPECT_EQ(box.text(), QStringLiteral("ab"));
    EXPECT_EQ(observer.heard.size(), 2u);
}

TEST(CVRestrictedTextbox, PastedReservedCharactersAreRemovedAndCheckedOnce)
{
    for (bool multiLine : {false, true}) {
        QLineEdit line;
        QPlainTextEdit plain;
        QWidget* box = multiLine ? static_cast<QWidget*>(&plain) : static_cast<QWidget*>(&line);
        auto check = std::make_shared<RecordingCheck>();
        CVRestrictedTextbox wrapper;
        wrapper.Create(box, std::make_shared<CNoIsisForbiddenChars>(), check);

        if (multiLine)
            plain.setPlainText(QStringLiteral("x^y\u00A7z"));
        else
            line.setText(QStringLiteral("x^y\u00A7z"));
        EXPECT_EQ(wrapper.Text(), QStringLiteral("xyz"));
        EXPECT_EQ(check->asked, QStringList{QStringLiteral("x^y\u00A7z")}) << multiLine;

        wrapper.setText(QStringLiteral("bad news"));
        EXPECT_EQ(check->asked.last(), QStringLiteral("bad news"));
        EXPECT_EQ(check->reports, 1);
        wrapper.setText(QStringLiteral("good"));
        EXPECT_EQ(check->reports, 1);
        EXPECT_EQ(check->asked.size(), 3);
    }
}

TEST(CVRestrictedTextbox, TypedKeysWaitForAPauseBeforeTheWritingCheck)
{
    for (bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        QLineEdit line;
        QPlainTextEdit plain;
        QWidget* box = multiLine ? static_cast<QWidget*>(&plain) : static_cast<QWidget*>(&line);
        auto check = std::make_shared<RecordingCheck>();
        CVRestrictedTextbox wrapper;
        wrapper.Create(box, std::make_shared<CNoIsisForbiddenChars>(), check);

        // Typing never waits for the check: it runs once, on the text as the pause finds it.
        for (const QChar c : QStringLiteral("bad"))
            EXPECT_TRUE(typeChar(box, c));
        EXPECT_EQ(wrapper.Text(), QStringLiteral("bad"));
        EXPECT_TRUE(check->asked.isEmpty());
        EXPECT_TRUE(wrapper.checkPending());
        wrapper.checkNow();
        EXPECT_FALSE(wrapper.checkPending());
        EXPECT_EQ(check->asked, QStringList{QStringLiteral("bad")});
        EXPECT_EQ(check->reports, 1);
        wrapper.checkNow();
        EXPECT_EQ(check->asked.size(), 1) << "nothing waits any more";

        // Text set at once is checked at once, and replaces a check still waiting.
        typeChar(box, u'x');
        wrapper.setText(QStringLiteral("good"));
        EXPECT_FALSE(wrapper.checkPending());
        EXPECT_EQ(check->asked.last(), QStringLiteral("good"));
        EXPECT_EQ(check->asked.size(), 2);
    }
}

TEST(CVRestrictedCombobox, TextSetByTheWrapperSkipsTheChangeHandling)
{
    QComboBox combo;
    combo.setEditable(true);
    auto check = std::make_shared<RecordingCheck>();
    CVRestrictedCombobox wrapper;
    wrapper.Create(&combo, std::make_shared<CNoIsisForbiddenChars>(), check);

    wrapper.setText(QStringLiteral("bad^"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("bad^"));
    EXPECT_TRUE(check->asked.isEmpty());

    combo.setEditText(QStringLiteral("bad\u00A7x"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("badx"));
    EXPECT_EQ(check->asked, QStringList{QStringLiteral("bad\u00A7x")});
    EXPECT_EQ(check->reports, 1);

    typeChar(combo.lineEdit(), u'^');
    EXPECT_EQ(combo.currentText(), QStringLiteral("badx"));
}

} // namespace
