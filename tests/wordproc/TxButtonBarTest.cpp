// The formatting bar's font and size boxes: what is typed there reaches the
// text only when the person confirms it, and a name the text cannot take is
// refused with a word.
#include "wordproc/TxButtonBar.h"
#include "wordproc/TxTextControl.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with the bar over a text of one paragraph in DejaVu Sans 10, all of it selected.
struct BarWindow {
    // The bar and the control are made without a parent, and adding them to the window's layout
    // hands them to the window, which destroys them. The text gets its font before the bar is
    // bound, and typeIn relies on all this leaving no undo step.
    BarWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        layout->addWidget(control);
        control->setPlainText(QStringLiteral("Experiencia en ventas"));
        control->selectAll();
        control->setFontName(QStringLiteral("DejaVu Sans"));
        control->setFontSize(10);
        bar->bind(control);
        window.resize(700, 300);
        window.show();
        // Active and settled before a key is sent, since key() goes by the focus.
        window.activateWindow();
        QApplication::processEvents();
    }
    // Finds the box by object name, "font" or "size"; null when the bar has none of that name.
    QComboBox* box(const char* name) const { return bar->findChild<QComboBox*>(QLatin1String(name)); }
    void key(Qt::Key k, const QString& text = {})
    {
        // With no active window the application has no focus widget, so the window's own takes its
        // place. The target is fixed before the press: if Return moves the focus to the text, the
        // release still goes to the box.
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.focusWidget();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &release);
    }
    // Typed letter by letter in the box, as a person does: the text stays as it was.
    void typeIn(QComboBox* into, const QString& text)
    {
        into->setFocus();
        into->lineEdit()->selectAll();
        for (const QChar ch : text) {
            // The character travels as the event's text, so letters, spaces and the comma need no
            // key codes.
            key(Qt::Key_unknown, QString(ch));
            EXPECT_EQ(control->toPlainText(), QStringLiteral("Experiencia en ventas")) << text.toStdString();
            EXPECT_EQ(control->fontName(), QStringLiteral("DejaVu Sans")) << text.toStdString();
            EXPECT_EQ(control->fontSize(), 10) << text.toStdString();
            EXPECT_FALSE(control->hasFocus()) << text.toStdString();
            EXPECT_EQ(control->document()->availableUndoSteps(), 0) << text.toStdString();
        }
        EXPECT_EQ(into->currentText(), text);
    }
    bool inBox(QComboBox* b) const
    {
        // The focus may rest on the box's inner line edit, a child of it, so that counts as being
        // in the box.
        QWidget* focus = window.focusWidget();
        return focus == b || b->isAncestorOf(focus);
    }
    QWidget window;
    TxButtonBar* bar = new TxButtonBar;
    TxTextControl* control = new TxTextControl;
};

} // namespace

TEST(TxButtonBar, TypedNamesAndSizesReachTheTextOnlyOnReturn)
{
    struct Case {
        const char* name;
        const char* box;
        const char* typed;
        Qt::Key ending;      // Key_unknown: the person clicks into the text instead
        const char* font;    // the selection's font afterwards
        double size;         // and size
        const char* shown;   // as the size box shows it
        bool refused;        // a word says why, and the box keeps what was typed
    };
    // Sizes go in half-point steps: 11,5 or 11.5 is taken and shown with a comma, while 11,3 lies
    // between steps and 0,5 lies below the minimum of one. A font name is matched without regard
    // to case and applied in its proper spelling.
    const Case cases[] = {
        {"a font, Return", "font", "Liberation Serif", Qt::Key_Return, "Liberation Serif", 10, "10", false},
        {"a font as typed in small letters", "font", "liberation mono", Qt::Key_Enter, "Liberation Mono", 10, "10", false},
        {"a font no one has", "font", "Fuente Inventada", Qt::Key_Return, "DejaVu Sans", 10, "10", true},
        {"a font, then Esc", "font", "Liberation Serif", Qt::Key_Escape, "DejaVu Sans", 10, "10", false},
        {"a size, Return", "size", "14", Qt::Key_Return, "DejaVu Sans", 14, "14", false},
        {"a size that is no number", "size", "grande", Qt::Key_Return, "DejaVu Sans", 10, "10", true},
        {"a size too large", "size", "5000", Qt::Key_Return, "DejaVu Sans", 10, "10", true},
        {"half a point, with a comma", "size", "11,5", Qt::Key_Return, "DejaVu Sans", 11.5, "11,5", false},
        {"half a point, with a point", "size", "11.5", Qt::Key_Return, "DejaVu Sans", 11.5, "11,5", false},
        {"a finer size than half points", "size", "11,3", Qt::Key_Return, "DejaVu Sans", 10, "10", true},
        {"a size below one point", "size", "0,5", Qt::Key_Return, "DejaVu Sans", 10, "10", true},
        {"a size, then Esc", "size", "36", Qt::Key_Escape, "DejaVu Sans", 10, "10", false},
        {"a size, then back to the text", "size", "36", Qt::Key_unknown, "DejaVu Sans", 10, "10", false},
        {"a font, then back to the text", "font", "DejaVu Serif", Qt::Key_unknown, "DejaVu Sans", 10, "10", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        BarWindow w;
        QComboBox* box = w.box(k.box);
        ASSERT_TRUE(box);
        const int steps = w.control->document()->availableUndoSteps();
        w.typeIn(box, QString::fromUtf8(k.typed));
        if (k.ending == Qt::Key_unknown)
            w.control->setFocus(Qt::MouseFocusReason);
        else
            w.key(k.ending);
        EXPECT_EQ(w.control->toPlainText(), QStringLiteral("Experiencia en ventas"));
        EXPECT_EQ(w.control->fontName(), QString::fromUtf8(k.font));
        // A cursor at 1 reads the first letter's format, which can hold 11.5. A format without a
        // size reports 0, and the document's default size then stands for it.
        QTextCursor all(w.control->document());
        all.setPosition(1);
        EXPECT_DOUBLE_EQ(all.charFormat().fontPointSize() > 0 ? all.charFormat().fontPointSize()
                                                              : w.control->document()->defaultFont().pointSizeF(),
                         k.size);
        if (k.refused) {
            EXPECT_TRUE(w.inBox(box));
            EXPECT_EQ(box->currentText(), QString::fromUtf8(k.typed));
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_FALSE(QToolTip::text().isEmpty());
            // Made a std::string so that the characters are compared; a plain pointer and a
            // literal would compare by address.
            if (std::string(k.box) == "font")
                EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf8(k.typed))) << QToolTip::text().toStdString();
            EXPECT_EQ(w.control->document()->availableUndoSteps(), steps);
            // Esc gives up: the box names the text's font again and the text has the keys.
            w.key(Qt::Key_Escape);
        }
        EXPECT_TRUE(w.control->hasFocus());
        // Whatever was typed, the boxes end up naming the text's real state: after the refused
        // "5000" the size box shows 10 again.
        EXPECT_EQ(w.box("font")->currentText(), QString::fromUtf8(k.font));
        EXPECT_EQ(w.box("size")->currentText(), QString::fromUtf8(k.shown));
        // Endings that apply nothing add no undo step. After an applied font or size the count is
        // not checked.
        if (k.ending == Qt::Key_Escape || k.ending == Qt::Key_unknown || k.refused)
            EXPECT_EQ(w.control->document()->availableUndoSteps(), steps);
    }
}

TEST(TxButtonBar, AChoiceFromTheListAppliesAtOnce)
{
    BarWindow w;
    auto* font = qobject_cast<QFontComboBox*>(w.box("font"));
    ASSERT_TRUE(font);
    const int serif = font->findText(QStringLiteral("DejaVu Serif"));
    // findText gives -1 when the font is not installed, and the test stops there instead of
    // choosing nothing.
    ASSERT_GE(serif, 0);
    font->setFocus();
    font->setCurrentIndex(serif);
    // Setting the index in code does not emit activated, which Qt keeps for a person's choice, so
    // the test sends it itself.
    emit font->activated(serif);
    EXPECT_EQ(w.control->fontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(w.control->hasFocus());
    QComboBox* size = w.box("size");
    const int twelve = size->findText(QStringLiteral("12"));
    size->setCurrentIndex(twelve);
    emit size->activated(twelve);
    EXPECT_EQ(w.control->fontSize(), 12);
}

// A paragraph selected whole (as a triple click does, up to the next one's
// start) is named by its own font, not by the next paragraph's.
TEST(TxButtonBar, ASelectionIsNamedByItsFirstCharacter)
{
    BarWindow w;
    w.control->setFocus();
    w.control->setPlainText(QStringLiteral("Uno\nDos"));
    w.control->selectAll();
    w.control->setFontName(QStringLiteral("DejaVu Sans"));
    // "Uno" fills 0 to 2, the break is 3 and "Dos" begins at 4. The first range, 0 to 3, gives
    // "Uno" its serif font; the second, 0 to 4, takes in the break and leaves the caret at "Dos",
    // which is in DejaVu Sans.
    QTextCursor first(w.control->document());
    first.setPosition(0);
    first.setPosition(3, QTextCursor::KeepAnchor);
    first.mergeCharFormat([] {
        QTextCharFormat f;
        f.setFontFamilies(QStringList{QStringLiteral("DejaVu Serif")});
        return f;
    }());
    first.setPosition(0);
    first.setPosition(4, QTextCursor::KeepAnchor);
    // The box has to follow from the change of selection alone; nothing is called on the bar.
    w.control->setTextCursor(first);
    EXPECT_EQ(w.box("font")->currentText(), QStringLiteral("DejaVu Serif"));
}
