/*
 * Exercises the text control and the helpers around it: fields, bullets, font steps, undo labels,
 * dialogs, tables, keys, paging, printing and conversion between formats. Most tests load a small
 * text into a fresh control, act on it through its own methods, GTxText or key events, and read
 * the result back from the control or its QTextDocument. Controls whose pages are counted here go
 * through GTxText::initText before the text is loaded, since the count hangs on page size and
 * margins. Tests that open modal dialogs arrange the answer beforehand, because the call does not
 * return until the dialog closes.
 */
#include "wordproc/CTextConverter.h"
#include "wordproc/CTxText.h"
#include "wordproc/GTxText.h"
#include "wordproc/TxTextControl.h"

#include "FileDialogListing.h"
#include "TempRegistry.h"
#include "controls/CCommonDialog.h"
#include "core/GString.h"
#include "TestFiles.h"
#include "TestSupport.h"
#include "WhenModalShows.h"
#include "core/CSet.h"
#include "services/GApp.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QFontMetrics>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes count numbered paragraphs in 12-point Arial (\fs24), starting from 1: with 2 they begin
// "Experiencia 1 en la empresa" and "Experiencia 2 en la empresa". The page and line tests lean on
// these being one line long on the standard page, so a longer sentence would change their counts.
QString paragraphs(int count, const QString& word = QStringLiteral("Experiencia"))
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 0; i < count; ++i)
        rtf += QStringLiteral("%1 %2 en la empresa de transportes, responsable del equipo.\\par ").arg(word).arg(i + 1);
    return rtf + QStringLiteral("}");
}

} // namespace

// Sizes are in twips, 1440 to the inch: 11906 is about 210 mm, the width of A4, and the margins of
// 1418 and 1701 are 25 and 30 mm. Letter is expected as 12242 by 15842, two twips more each way
// than the exact 12240 by 15840, a difference the zoom test also depends on.
TEST(GTxTextInitText, GivesA4OrLetterWithTheStandardMargins)
{
    struct Case { const char* name; QVariant stored; qint32 width, height; };
    const Case cases[] = {
        {"no setting", QVariant(), 11906, 16837},
        {"A4 code 9", 9, 11906, 16837},
        {"Letter code 1", 1, 12242, 15842},
    };
    for (const Case& c : cases) {
        TempRegistry registry;
        GApp::createKey();
        // An invalid QVariant means nothing is written, so initText meets a missing setting and
        // falls back to A4.
        if (c.stored.isValid())
            GApp::regSetValue(QStringLiteral("PaperSize"), QString(), c.stored.toInt());
        TxTextControl control;
        GTxText::initText(&control);
        EXPECT_EQ(control.pageWidth(), c.width) << c.name;
        EXPECT_EQ(control.pageHeight(), c.height) << c.name;
        EXPECT_EQ(control.pageMarginTop(), 1418) << c.name;
        EXPECT_EQ(control.pageMarginBottom(), 1418) << c.name;
        EXPECT_EQ(control.pageMarginLeft(), 1701) << c.name;
        EXPECT_EQ(control.pageMarginRight(), 1701) << c.name;
        EXPECT_EQ(control.viewMode(), TxTextControl::PageView) << c.name;
        EXPECT_TRUE(control.formatSelectionOnly()) << c.name;
        EXPECT_EQ(control.language(), 34) << c.name;
    }
}

// Marking a placeholder turns its occurrences into fields and collects their ids, so the counts
// must match the text: three greetings, one company name. The sets share no id, which lets one be
// filled without touching the other.
TEST(GTxTextFields, InsertFieldGivesOneIdPerOccurrence)
{
    TxTextControl control;
    control.load(QStringLiteral("{\\rtf1 Estimado [@greeting]:\\par Para [@company_name] y [@greeting] otra vez [@greeting].}"),
                 ETextFormat::Rtf, false);
    // A placeholder the text lacks gives an empty set and not a null one, and marks nothing.
    const auto none = GTxText::insertField(QStringLiteral("[@contact_name]"), &control, true);
    EXPECT_EQ(none->Count(), 0);
    EXPECT_FALSE(GTxText::hasMarkedFields(&control));

    const auto greetings = GTxText::insertField(QStringLiteral("[@greeting]"), &control, true);
    EXPECT_EQ(greetings->Count(), 3);
    const auto company = GTxText::insertField(QStringLiteral("[@company_name]"), &control, true);
    EXPECT_EQ(company->Count(), 1);
    EXPECT_TRUE(GTxText::hasMarkedFields(&control));
    for (const QVariant& id : greetings->AsCollection()) {
        control.setCurrentField(id.toInt());
        EXPECT_EQ(control.fieldText(), QStringLiteral("[@greeting]"));
        EXPECT_FALSE(company->Exists(id));
    }

    // Filling one set leaves the others and the current field alone.
    control.setCurrentField(company->AsCollection().first().toInt());
    // The three fields filled here do not include the current one; whatever setFieldText does to
    // reach them, the current field must be the same afterwards.
    GTxText::setFieldText(&control, *greetings, QStringLiteral("Muy señor mío"));
    EXPECT_EQ(control.currentField(), company->AsCollection().first().toInt());
    EXPECT_EQ(control.fieldText(), QStringLiteral("[@company_name]"));
    EXPECT_EQ(control.wholeText(),
              QStringLiteral("Estimado Muy señor mío:\r\nPara [@company_name] y Muy señor mío otra vez Muy señor mío."));
    // An empty set fills nothing: "x" must not land in the current field.
    CSet empty;
    GTxText::setFieldText(&control, empty, QStringLiteral("x"));
    EXPECT_EQ(control.fieldText(), QStringLiteral("[@company_name]"));
}

TEST(GTxTextFields, KeepTheirIdsThroughNativeRtfAndNativeAgain)
{
    TxTextControl control;
    control.load(QStringLiteral("{\\rtf1 A [@company_name] B [@greeting]\\par [@greeting]}"), ETextFormat::Rtf, false);
    GTxText::insertField(QStringLiteral("[@company_name]"), &control, true);
    GTxText::insertField(QStringLiteral("[@greeting]"), &control, true);
    // Walks the fields from 0, which asks for the first, until 0 comes back, so 0 cannot serve as
    // an id. It leaves the last field visited as the current one.
    auto idsOf = [](TxTextControl& c) {
        QList<QPair<int, QString>> ids;
        for (int id = c.fieldNext(0); id != 0; id = c.fieldNext(id)) {
            c.setCurrentField(id);
            ids.append({id, c.fieldText()});
        }
        return ids;
    };
    const auto before = idsOf(control);
    // Without this the comparison at the end would also pass with two empty lists.
    ASSERT_EQ(before.size(), 3);

    // Each stage loads into a control of its own, so that the ids can come from the saved data
    // alone: native bytes, then RTF as text, then native bytes again.
    const QByteArray native = control.save(ETextFormat::TxText);
    TxTextControl viaRtf;
    viaRtf.loadBytes(native, ETextFormat::TxText, false);
    const QString rtf = viaRtf.saveText(ETextFormat::Rtf);
    TxTextControl back;
    back.load(rtf, ETextFormat::Rtf, false);
    const QByteArray nativeAgain = back.save(ETextFormat::TxText);
    TxTextControl last;
    last.loadBytes(nativeAgain, ETextFormat::TxText, false);
    EXPECT_EQ(idsOf(last), before);
    EXPECT_TRUE(GTxText::hasMarkedFields(&last));
}

TEST(GTxTextBullets, BulletStandsAloneInItsFontWithHangingIndent)
{
    TxTextControl control;
    control.load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Primero\\par Segundo p\\'e1rrafo}"), ETextFormat::Rtf, false);
    // "Primero" takes 0 to 6 and the break 7, so 13 is five letters into "Segundo". The bullet
    // must go to the paragraph's start, not to the caret.
    control.setSelStart(13);   // inside "Segundo"
    GTxText::insertBullet(1, &control);
    const QTextBlock second = control.document()->begin().next();
    EXPECT_EQ(second.text(), QStringLiteral("\u2022\tSegundo párrafo"));
    EXPECT_EQ(control.textCursor().position(), second.position() + 2);
    QTextCursor c(control.document());
    // A cursor reads the character before it: start + 1 is the bullet, and start + 3 further down
    // is the "S" after bullet and tab.
    c.setPosition(second.position() + 1);
    // "Symbol" where that font shows the character; else the text's own font, which does.
    const bool symbolShowsIt = QFontMetrics(QFont(QStringLiteral("Symbol"))).inFont(QChar(0x2022));
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0),
              symbolShowsIt ? QStringLiteral("Symbol") : QStringLiteral("Arial"));
    EXPECT_EQ(c.charFormat().fontPointSize(), 12);
    c.setPosition(second.position() + 3);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(c.charFormat().fontPointSize(), 10);
    // An indent of 500 with a first line of -300 starts the bullet at 200 twips and the following
    // lines at 500.
    EXPECT_NEAR(WpDocument::unitsToTwips(second.blockFormat().leftMargin()), 500, 1);
    EXPECT_NEAR(WpDocument::unitsToTwips(second.blockFormat().textIndent()), -300, 1);
    EXPECT_EQ(control.document()->begin().text(), QStringLiteral("Primero"));

    // The first paragraph of the text has no line feed before it.
    control.setSelStart(3);
    GTxText::insertBullet(4, &control);
    EXPECT_EQ(control.document()->begin().text(), QStringLiteral("\u27A2\tPrimero"));
}

// Runs of 10, 12 and 72 points (\fs20, \fs24, \fs144) move along a list of steps and not by a
// fixed amount: growing takes 10 to 11 and 12 to 14, and leaves 72. Two shrinks then take 11 down
// to 9 and 14 down to 11. A bare caret is enough for the whole text to change.
TEST(GTxTextFontSize, GrowsAndShrinksEveryRunOneStep)
{
    TxTextControl control;
    control.load(QStringLiteral("{\\rtf1\\fs20 diez {\\fs24 doce} {\\fs144 grande}}"), ETextFormat::Rtf, false);
    control.setSelStart(2);
    // "diez " is five characters long, so "doce" starts at 5 and, after its own blank, "grande" at
    // 10.
    auto sizeAt = [&](int pos) {
        QTextCursor c(control.document());
        c.setPosition(pos + 1);
        return c.charFormat().fontPointSize();
    };
    GTxText::changeFontSize(&control, true);
    EXPECT_EQ(sizeAt(0), 11);
    EXPECT_EQ(sizeAt(5), 14);
    EXPECT_EQ(sizeAt(10), 72);   // already the largest step
    EXPECT_EQ(control.selStart(), 2);
    EXPECT_EQ(control.selLength(), 0);
    GTxText::changeFontSize(&control, false);
    GTxText::changeFontSize(&control, false);
    EXPECT_EQ(sizeAt(0), 9);
    EXPECT_EQ(sizeAt(5), 11);
    EXPECT_EQ(control.undoKind(), 28);
}

TEST(TxTextControlPages, CountsThePagesOfALongDocument)
{
    TxTextControl control;
    GTxText::initText(&control);
    control.load(paragraphs(1), ETextFormat::Rtf, false);
    EXPECT_EQ(control.pageCount(), 1);
    control.load(paragraphs(120), ETextFormat::Rtf, false);
    EXPECT_EQ(control.pageCount(), 3);
    // The count follows the page set up and not the view, so switching leaves it at 3.
    control.setViewMode(TxTextControl::NormalView);
    EXPECT_EQ(control.pageCount(), 3);
}

// Kinds are numbers, with 0 for nothing to undo or redo. Typing is 1 as an undo but 10 as a redo,
// while a table is 23 both ways.
TEST(TxTextControlUndo, ReportsTheKindOfTheNextStep)
{
    TxTextControl control;
    EXPECT_EQ(control.undoKind(), 0);
    EXPECT_EQ(control.redoKind(), 0);
    control.setSelText(QStringLiteral("hola"));
    EXPECT_EQ(control.undoKind(), 1);
    control.tableInsert(2, 2, -1);
    EXPECT_EQ(control.undoKind(), 23);
    control.undo();
    EXPECT_EQ(control.undoKind(), 1);
    EXPECT_EQ(control.redoKind(), 23);
    control.undo();
    EXPECT_EQ(control.redoKind(), 10);
}

// Each label names the step the next undo takes back or the next redo makes
// again; a page is no step, and bold on a selection is one step.
TEST(TxTextControlUndo, NamesTheStepItTakesBackOrMakesAgain)
{
    QTemporaryDir dir;
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = dir.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(picture.save(file));
    TxTextControl control;
    control.load(QStringLiteral("Hola mundo"), ETextFormat::Ansi, false);
    auto select = [&](int from, int to) {
        QTextCursor c(control.document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        control.setTextCursor(c);
    };
    // Key 0 with a text types that text, while Key_Backspace with an empty text acts as the key.
    auto press = [&](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&control, &event);
    };
    auto type = [&](const QString& text) {
        for (const QChar ch : text)
            press(0, QString(ch));
    };
    // The steps run on the same text and build on each other, so a row cannot be moved or left out
    // alone: "undo picture" at 1 and 19 needs the typing and the picture before it. The two
    // numbers are the kinds expected once act has run.
    struct Step { const char* what; std::function<void()> act; int undo; int redo; };
    // Two undos after the picture leave 0 and 10; redoing the typing gives 1 and brings 19 back as
    // the next redo. The letter typed over another then drops that redo, so it shows 0.
    const Step steps[] = {
        {"page set up", [&] { control.setPage(WpDocument::PageSetup{12240, 15840, 1440, 1440, 1440, 1440}); }, 0, 0},
        {"normal view", [&] { control.setViewMode(TxTextControl::NormalView); }, 0, 0},
        {"typed", [&] { select(10, 10); type(QStringLiteral(" hoy")); }, 1, 0},
        {"picture", [&] { control.insertImage(file); }, 19, 0},
        {"undo picture", [&] { control.undo(); }, 1, 19},
        {"redo picture", [&] { control.redo(); }, 19, 0},
        {"undo picture again", [&] { control.undo(); }, 1, 19},
        {"undo typing", [&] { control.undo(); }, 0, 10},
        {"redo typing", [&] { control.redo(); }, 1, 19},
        {"a letter typed over another", [&] { select(0, 1); type(QStringLiteral("X")); }, 1, 0},
        {"a letter put over another", [&] { select(1, 2); control.setSelText(QStringLiteral("Y")); }, 1, 0},
        {"backspace", [&] { select(3, 3); press(Qt::Key_Backspace, QString()); }, 2, 0},
        {"bold selection", [&] { select(0, 4); control.setFontBold(true); }, 28, 0},
        {"undo bold", [&] { control.undo(); }, 2, 28},
        {"redo bold", [&] { control.redo(); }, 28, 0},
        {"page view", [&] { control.setViewMode(TxTextControl::PageView); }, 28, 0},
        {"cut by the command", [&] { select(0, 2); control.clip(TxTextControl::ClipCut); }, 35, 0},
        {"undo cut", [&] { control.undo(); }, 28, 35},
        {"cut by Ctrl+X", [&] {
             select(0, 2);
             QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
             QApplication::sendEvent(&control, &cut);
         }, 35, 0},
        {"delete", [&] { select(0, 1); control.clip(TxTextControl::ClipDelete); }, 2, 0},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(control.undoKind(), s.undo) << s.what;
        EXPECT_EQ(control.redoKind(), s.redo) << s.what;
    }
}

// Ctrl+B, Ctrl+I and Ctrl+U switch emphasis on the selection and off again,
// one undo step each.
TEST(TxTextControlKeys, EmphasisKeysSwitchTheSelection)
{
    TxTextControl control;
    control.load(QStringLiteral("Hola mundo"), ETextFormat::Ansi, false);
    struct Case { QKeySequence::StandardKey key; std::function<bool()> on; };
    const Case cases[] = {
        {QKeySequence::Bold, [&] { return control.fontBold(); }},
        {QKeySequence::Italic, [&] { return control.fontItalic(); }},
        {QKeySequence::Underline, [&] { return control.fontUnderline() != 0; }},
    };
    for (const Case& c : cases) {
        control.setSelStart(0);
        control.setSelLength(4);
        // The shortcut depends on the platform, so its key and modifiers are taken from Qt and not
        // written out.
        const QKeyCombination combination = QKeySequence(c.key)[0];
        for (const bool expected : {true, false}) {
            QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
            QApplication::sendEvent(&control, &press);
            EXPECT_EQ(c.on(), expected) << QKeySequence(c.key).toString().toStdString();
        }
        EXPECT_EQ(control.undoKind(), 28);
        // This undo takes back the second press alone, so the emphasis is on again; had both
        // presses shared a step, it would be off.
        control.undo();
        EXPECT_TRUE(c.on());
    }
    EXPECT_EQ(control.toPlainText(), QStringLiteral("Hola mundo"));
}

// With control characters shown, each paragraph mark stays inside its own
// paragraph's box: the mark of an empty paragraph in a narrow cell ran over
// the heading in the cell beside it.
TEST(TxTextControlMarks, StayInsideTheirParagraphs)
{
    TxTextControl control;
    control.setViewMode(TxTextControl::NormalView);
    control.resize(700, 300);
    // \cellx gives right edges, so the middle cell is 250 twips wide, 110 once two gaps of 70 are
    // taken off, and it is empty: its mark has hardly any room between the large headings on both
    // sides.
    control.load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\trowd\\trgaph70\\cellx2000\\cellx2250\\cellx8000"
                                "\\pard\\intbl\\qc\\f0\\fs44\\b AGL\\cell\\cell\\pard\\intbl\\fs36 Garc\\'eda\\cell\\row}"),
                 ETextFormat::Rtf, false);
    control.show();
    QApplication::processEvents();
    // Two grabs of the same viewport, without and with marks, differ where marks were drawn.
    // Events are processed in between so that the switch has taken effect before the picture is
    // taken.
    auto render = [&](bool marks) {
        control.setControlChars(marks);
        QApplication::processEvents();
        return control.viewport()->grab().toImage();
    };
    const QImage plain = render(false);
    const QImage marked = render(true);
    ASSERT_EQ(plain.size(), marked.size());
    QAbstractTextDocumentLayout* layout = control.document()->documentLayout();
    // Where each mark may stand: after its paragraph's last line, inside the paragraph's box.
    QList<QRectF> boxes;
    for (QTextBlock b = control.document()->begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const QTextLine last = b.layout()->lineAt(b.layout()->lineCount() - 1);
        // A block's length counts its closing separator, so length - 1 is the place behind the
        // last character; an empty paragraph gives 0, the line's start.
        const qreal end = box.left() + last.cursorToX(b.length() - 1);
        boxes << QRectF(QPointF(end - 1, box.top() + last.y() - 1), QPointF(box.right() + 2, box.top() + last.y() + last.height() + 2));
    }
    int changed = 0;
    int outside = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == marked.pixel(x, y))
                continue;
            ++changed;
            // The pixel's centre is tested. Viewport and document coordinates are taken as the
            // same, which holds while the view is not scrolled.
            const QPointF at(x + 0.5, y + 0.5);
            if (std::none_of(boxes.begin(), boxes.end(), [&](const QRectF& r) { return r.contains(at); }))
                ++outside;
        }
    // A control that drew no marks at all would have nothing outside either, so some pixels have
    // to change.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0);
}

// In "uno dos\ntres dos" the word "dos" stands at 4 and 13 and the break at 7. A start of -1 goes
// on from the present selection, the search does not wrap round to the first match, and 17 in
// place of 16 turns it towards the start.
TEST(TxTextControlFind, SearchesForwardAndTowardsTheStart)
{
    TxTextControl control;
    control.load(QStringLiteral("uno dos\ntres dos"), ETextFormat::Ansi, false);
    EXPECT_EQ(control.find(QStringLiteral("DOS"), 0, 16), 4);
    EXPECT_EQ(control.selText(), QStringLiteral("dos"));
    EXPECT_EQ(control.find(QStringLiteral("dos"), -1, 16), 13);
    EXPECT_EQ(control.find(QStringLiteral("dos"), -1, 16), -1);
    control.setSelStart(10);
    EXPECT_EQ(control.find(QStringLiteral("\n"), -1, 17), 7);
}

TEST(CTextConverterTest, ReadsAndWritesEachFormat)
{
    CTextConverter converter;
    converter.setAsRtf(QStringLiteral("{\\rtf1\\ansi  {\\b Hola} mundo \\u8364?\\par }"));
    EXPECT_EQ(converter.AsAnsi(), QStringLiteral("Hola mundo €"));
    const QString rtf = converter.AsRtf();
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(rtf.endsWith(QLatin1Char('}')));
    EXPECT_EQ(converter.AsRtf(), rtf);   // reading changes nothing
    EXPECT_TRUE(converter.asHtml().contains(QStringLiteral("Hola")));
    const QByteArray pdf = converter.AsPDF();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(converter.lastSavedBytes(), pdf);

    // Despite the method's name, letters outside Latin-1 such as "Ł" are kept; the blanks at both
    // ends are not.
    converter.setAsAnsi(QStringLiteral("  Łódź y Zaragoza  "));
    EXPECT_EQ(converter.AsAnsi(), QStringLiteral("Łódź y Zaragoza"));
}

// The converter's control is never shown: it keeps its page and counts and
// writes the pages a shown control does, and lays nothing out for the screen.
TEST(CTextConverterTest, KeepsThePageWithoutAScreenLayout)
{
    const QString rtf = paragraphs(120);
    TxTextControl shown;
    GTxText::initText(&shown);
    shown.load(rtf, ETextFormat::Rtf, false);
    CTextConverter converter;
    converter.setAsRtf(rtf);
    TxTextControl* worker = converter.txWorker();
    EXPECT_FALSE(worker->laysOutOnScreen());
    EXPECT_EQ(worker->page(), shown.page());
    EXPECT_EQ(WpDocument::page(worker->document()), WpDocument::page(shown.document()));
    EXPECT_EQ(worker->pageCount(), 3);
    EXPECT_EQ(worker->pageCount(), shown.pageCount());
    // No lines in the last block and no page size in the document mean that no screen layout was
    // made, so the 3 pages above must have been counted without one.
    EXPECT_EQ(worker->document()->lastBlock().layout()->lineCount(), 0);
    EXPECT_TRUE(worker->document()->pageSize().isNull());
}

TEST(CTextConverterTest, PutsTheNewDocumentInFrontWithTheSeparator)
{
    CTextConverter converter;
    // With no text there yet, the separator is left out.
    EXPECT_TRUE(converter.addAsRtf(QStringLiteral("{\\rtf1 Solo}"), QStringLiteral("\r\n----\r\n")));
    EXPECT_EQ(converter.AsAnsi(), QStringLiteral("Solo"));

    converter.setAsRtf(QStringLiteral("{\\rtf1 Curr\\'edculo\\par Experiencia}"));
    const QString resume = converter.AsTxText();
    converter.setAsTxText(resume);
    // What is added here is RTF, handed to the native-format method, which has to accept it. The
    // order is new text, separator, old text.
    EXPECT_TRUE(converter.addAsTxText(QStringLiteral("{\\rtf1 Carta}"), QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(converter.AsAnsi(), QStringLiteral("Carta\r\n\r\nCurrículo\r\nExperiencia"));
    EXPECT_TRUE(converter.addAsAnsi(QStringLiteral("Nota"), QStringLiteral(" | ")));
    EXPECT_EQ(converter.AsAnsi(), QStringLiteral("Nota | Carta\r\n\r\nCurrículo\r\nExperiencia"));
}

// Construction alone has to leave a control ready for use: the left margin of 1701 is the one
// initText sets. The window stays hidden until someone shows it.
TEST(CTxTextWindow, HoldsAPreparedHiddenControl)
{
    CTxText window;
    ASSERT_NE(window.TextControl(), nullptr);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.TextControl()->objectName(), QStringLiteral("TextControl"));
    EXPECT_EQ(window.TextControl()->viewMode(), TxTextControl::PageView);
    EXPECT_EQ(window.TextControl()->pageMarginLeft(), 1701);
}

TEST(TxTextControlDialogs, KeepTheValuesTheyWereOpenedWith)
{
    // Answer 1 confirms the dialogs with nothing altered, so the paragraph's values must survive
    // being read into the window and written back, within 2 twips of rounding. Answer 0 further
    // down cancels.
    TestSupport::setModalAnswer(1);
    TxTextControl control;
    control.load(QStringLiteral("{\\rtf1{\\colortbl;\\red200\\green220\\blue240;}\\pard\\qc\\li567\\fi-283\\sb120\\sa240 Texto"
                                "\\par\\trowd\\clcbpat1\\clbrdrt\\brdrs\\brdrw20\\cellx3000\\pard\\intbl Celda\\cell\\row}"),
                 ETextFormat::Rtf, false);
    control.setSelStart(1);
    control.paragraphDialog();
    const QTextBlockFormat b = control.document()->begin().blockFormat();
    EXPECT_TRUE(b.alignment() & Qt::AlignHCenter);
    EXPECT_NEAR(WpDocument::unitsToTwips(b.leftMargin()), 567, 2);
    EXPECT_NEAR(WpDocument::unitsToTwips(b.textIndent()), -283, 2);
    EXPECT_NEAR(WpDocument::unitsToTwips(b.topMargin()), 120, 2);
    EXPECT_NEAR(WpDocument::unitsToTwips(b.bottomMargin()), 240, 2);

    control.find(QStringLiteral("Celda"), 0, 16);
    control.tableAttributeDialog();
    const QTextTable* table = control.textCursor().currentTable();
    ASSERT_NE(table, nullptr);
    const QTextTableCellFormat cf = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(cf.background().color(), QColor(200, 220, 240));
    EXPECT_NEAR(WpDocument::unitsToTwips(cf.topBorder()), 20, 2);
    // The file gives the cell a top border alone (\clbrdrt), so 20 on the left as well is the
    // dialog's doing, a change that there is something to undo for.
    EXPECT_NEAR(WpDocument::unitsToTwips(cf.leftBorder()), 20, 2);
    EXPECT_EQ(control.undoKind(), 22);

    TestSupport::setModalAnswer(0);
    // Undoing first puts the left border back to 0, so that a cancelled dialog that wrote anyway
    // would be seen.
    control.undo();
    control.tableAttributeDialog();   // cancelled: nothing changes
    EXPECT_EQ(table->cellAt(0, 0).format().toTableCellFormat().leftBorder(), 0);
}

// "Fuente..." opens on the selection's font, its family, style and size; a
// family the system lacks is listed by its name, drawn in its stand-in, and
// stays named as the text names it when the person keeps it.
TEST(TxTextControlDialogs, TheFontWindowOpensOnTheSelectionsFont)
{
    // family is the name in the file, drawn the installed font that stands in for it, and style
    // the word the window shows.
    struct Case {
        const char* family;
        const char* drawn;
        bool bold;
        const char* style;
    };
    const Case cases[] = {{"DejaVu Serif", "DejaVu Serif", true, "Negrita"},
                          {"Arial", "Liberation Sans", true, "Negrita"},
                          {"Trebuchet MS", "PT Sans", false, "Normal"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.family);
        if (!QFontDatabase::hasFamily(QString::fromLatin1(k.drawn)))
            continue;   // the stand-in is not installed here
        TxTextControl control;
        control.load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Sans Serif;}{\\f1 %1;}}\\f0 Antes {\\f1\\fs28%2 Texto} despu\\'e9s\\par}")
                         .arg(QString::fromLatin1(k.family), QLatin1String(k.bold ? "\\b" : "")),
                     ETextFormat::Rtf, false);
        control.setSelStart(6);
        control.setSelLength(5);
        QString family, style, size;
        QFont sampled;
        // Set up before fontDialog, which does not return until the window closes; the function
        // runs while it is open, copies the fields out, changes the size alone and confirms.
        TestSupport::whenModalShows([&](QDialog* dialog) {
            family = dialog->findChild<QLineEdit*>(QStringLiteral("family"))->text();
            style = dialog->findChild<QLineEdit*>(QStringLiteral("style"))->text();
            auto* sizeBox = dialog->findChild<QLineEdit*>(QStringLiteral("size"));
            size = sizeBox->text();
            sampled = dialog->findChild<QLineEdit*>(QStringLiteral("sample"))->font();
            sizeBox->setText(QStringLiteral("10"));
            dialog->accept();
        });
        control.fontDialog();
        EXPECT_EQ(family, QString::fromLatin1(k.family));
        EXPECT_EQ(style, QString::fromLatin1(k.style));
        EXPECT_EQ(size, QStringLiteral("14"));
        // QFontInfo names the font really used for drawing, where QFont would repeat the name
        // asked for.
        EXPECT_EQ(QFontInfo(sampled).family(), QString::fromLatin1(k.drawn));
        EXPECT_EQ(sampled.bold(), k.bold);
        EXPECT_FALSE(sampled.italic());
        control.setSelStart(7);
        EXPECT_EQ(control.fontName(), QString::fromLatin1(k.family));
        EXPECT_EQ(control.fontSize(), 10);
        EXPECT_EQ(control.fontBold(), k.bold);
        EXPECT_FALSE(control.fontItalic());
    }
}

TEST(GTxTextSaveToFile, WritesTheCallersExtensionInTheChosenFolder)
{
    TestSupport::setModalAnswer(1);
    TxTextControl control;
    control.load(QStringLiteral("{\\rtf1 Carta para Se\\'f1or \\u321?}"), ETextFormat::Rtf, false);
    QTemporaryDir dir;
    // The caller's extension replaces the one in the name: carta.doc is asked for and carta.rtf is
    // written. In the plain text save further down, a name with no extension gets one.
    GTxText::saveToFile(&control, ETextFormat::Rtf, QStringLiteral("rtf"), QStringLiteral("Documento RTF (*.rtf)| *.rtf"),
                        dir.filePath(QStringLiteral("carta.doc")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("carta.doc"))));
    const QByteArray rtf = TestFiles::read(dir.filePath(QStringLiteral("carta.rtf")));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.left(40).constData();
    EXPECT_TRUE(rtf.contains("Se\\'f1or \\u321\\'3f"));

    GTxText::saveToFile(&control, ETextFormat::Ansi, QStringLiteral("txt"), QStringLiteral("Solo Texto (*.txt)| *.txt"),
                        dir.filePath(QStringLiteral("carta")));
    EXPECT_EQ(QString::fromUtf8(TestFiles::read(dir.filePath(QStringLiteral("carta.txt")))), QStringLiteral("Carta para Señor Ł"));

    TestSupport::setModalAnswer(0);   // cancelled: nothing written
    GTxText::saveToFile(&control, ETextFormat::Pdf, QStringLiteral("pdf"), QString(), dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// "Insertar imagen" lists the photographs of the folder it opens in, whatever
// the case of their extensions, and offers only pictures the program can read.
TEST(GTxTextInsertImage, ListsThePicturesItCanRead)
{
    TempRegistry registry;
    QTemporaryDir folder;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The extensions differ in case and kind, but the three files hold PNG data, since the format
    // is given outright.
    for (const char* name : {"Foto.PNG", "retrato.jpeg", "playa.Jpg"})
        ASSERT_TRUE(picture.save(folder.filePath(QString::fromUtf8(name)), "PNG"));
    QFile notes(folder.filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    CCommonDialog::rememberFolder(folder.filePath(QStringLiteral("notas.txt")));
    TxTextControl control;
    const TestSupport::FileDialogListing seen = TestSupport::listFileDialog([&] { GTxText::txInsertImage(&control); });
    EXPECT_EQ(seen.folder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(seen.names, (QStringList{QStringLiteral("Foto.PNG"), QStringLiteral("playa.Jpg"), QStringLiteral("retrato.jpeg")}))
        << seen.names.join(QLatin1Char(',')).toStdString();
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    // A pattern such as "*.png" loses its first two characters and is looked up in Qt's list. The
    // lookup is exact, so the filter's extensions must be in small letters as Qt writes them.
    // Pieces without "*." are taken for descriptions and skipped.
    for (const QString& pattern : CCommonDialog::filterPieces(GString::rcString(48702)))
        for (const QString& one : pattern.split(QLatin1Char(';')))
            if (one.startsWith(QStringLiteral("*.")))
                EXPECT_TRUE(readable.contains(one.mid(2).toLatin1())) << one.toStdString();
}

TEST(GTxTextZoom, FitsTheWidthWithinTenToFourHundred)
{
    struct Case { const char* name; int widthPx; qint32 pageHeight; int view; qint16 expected; };
    // The first two rows meet the limits of 10 and 400. The next pair shows that the zoom for the
    // width also hangs on the page height, where two twips move it from 107 to 106.
    const Case cases[] = {
        {"narrow", 50, 15842, TxTextControl::PageView, 10},
        {"very wide", 10000, 15842, TxTextControl::PageView, 400},
        {"107 on a Letter page of 15842", 900, 15842, TxTextControl::PageView, 107},
        {"107 becomes 106 on a page of 15840", 900, 15840, TxTextControl::PageView, 106},
        {"normal view leaves out the margins", 900, 15840, TxTextControl::NormalView, 150},
    };
    for (const Case& c : cases) {
        TxTextControl control;
        control.setViewMode(c.view);
        GTxText::txSetPaperSize(&control, c.pageHeight, 12240);
        GTxText::txSetMargins(&control, 1440, 1440, 1800, 1800);
        control.resize(c.widthPx, 400);
        EXPECT_EQ(GTxText::txZoomFitWidth(&control), c.expected) << c.name;
    }
    TxTextControl control;
    control.resize(600, 50);
    EXPECT_EQ(GTxText::txZoomFullPage(&control), 10);
    // 1123 pixels at 96 to the inch are about 297 mm, the height of an A4 sheet at full size.
    control.resize(600, 1123);
    EXPECT_EQ(GTxText::txZoomFullPage(&control), 100);
}

TEST(TxTextControlInputPosition, CountsPagesLinesAndColumns)
{
    TxTextControl control;
    GTxText::initText(&control);
    control.load(paragraphs(120), ETextFormat::Rtf, false);
    // Pages and lines count from 1, columns from 0.
    const TxTextControl::InputPosition start = control.inputPosition();
    EXPECT_EQ(start.page, 1);
    EXPECT_EQ(start.line, 1);
    EXPECT_EQ(start.column, 0);

    control.setInputPosition({1, 3, 5});
    EXPECT_EQ(control.textCursor().position(), control.document()->findBlockByNumber(2).position() + 5);
    const TxTextControl::InputPosition p = control.inputPosition();
    EXPECT_EQ(p.line, 3);
    EXPECT_EQ(p.column, 5);

    control.setInputPosition({1, 100, 0});   // one line a paragraph: line 100 lies on the third page
    // The page asked for was 1, yet the answer is 3: the line is counted through the whole text
    // and decides the place.
    EXPECT_EQ(control.inputPosition().page, 3);
    EXPECT_EQ(control.inputPosition().line, 100);
    control.setInputPosition({1, 60, 0});
    EXPECT_EQ(control.inputPosition().page, 2);
}

TEST(TxTextControlPages, PrintsOnePageIntoAPainter)
{
    TxTextControl control;
    GTxText::initText(&control);
    control.load(paragraphs(120, QStringLiteral("Logro")), ETextFormat::Rtf, false);
    ASSERT_EQ(control.pageCount(), 3);
    // Prints a page on a white sheet and counts the dark pixels; printed passes back whether there
    // was such a page. One pixel is a point here, so the 60 rows checked lie inside the top margin
    // of about 71.
    auto inkOf = [&](int page, bool& printed) {
        QImage image(595, 842, QImage::Format_RGB32);   // A4 at 72 dpi
        image.fill(Qt::white);
        QPainter painter(&image);
        printed = control.printPage(&painter, page);
        painter.end();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        // Nothing inside the margins (1701 and 1418 twips are 85 and 71 points).
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < image.width(); ++x)
                EXPECT_GE(qGray(image.pixel(x, y)), 128) << "page " << page << " top margin";
        return ink;
    };
    bool printed = false;
    EXPECT_GT(inkOf(1, printed), 1000);
    EXPECT_TRUE(printed);
    EXPECT_GT(inkOf(3, printed), 100);
    // Past the last page nothing is drawn and printPage returns false. printed was true from page
    // 3, so the call itself must have changed it.
    EXPECT_EQ(inkOf(4, printed), 0);
    EXPECT_FALSE(printed);
}

namespace {

// Résumés laid out as tables across the text width (8504 twips on A4): a
// narrow column of headings beside a wide one of text, or a heading across
// three columns (a cell spanning a narrow, a wide and a narrow one).
const char* const kHeadingsBesideText =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418"
    "\\f0\\fs20\\trowd\\trgaph70\\cellx2500\\cellx8504"
    "\\pard\\intbl Experiencia\\cell\\pard\\intbl Jefe de equipo en la empresa de transportes\\cell\\row"
    "\\pard\\par}";
// Right edges at 1701, 6803 and 8504 give columns of 1701, 5102 and 1701 twips, and the first
// row's one cell runs across all three.
const char* const kHeadingAcross =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418"
    "\\f0\\fs20\\trowd\\trgaph70\\cellx8504\\pard\\intbl Jefe de equipo en la empresa de transportes\\cell\\row"
    "\\trowd\\trgaph70\\cellx1701\\cellx6803\\cellx8504"
    "\\pard\\intbl A\\cell\\pard\\intbl B\\cell\\pard\\intbl C\\cell\\row\\pard\\par}";

int sumOf(const std::vector<int>& widths)
{
    int sum = 0;
    for (int w : widths)
        sum += w;
    return sum;
}

// Tab carries its character as text, as a real key press does, so a control that did not catch the
// key would type it. Shift+Tab is sent as Backtab, which gets no text here.
void sendKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QString text = key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST(TxTextControlTables, ATableInsertedInACellFitsTheCellAndThePageKeepsItsWidth)
{
    struct Case { const char* name; const char* rtf; TxTextControl::ViewMode view; int columns; int cellRoom; };
    // The second cell is 8504 - 2500 = 6004 twips wide, 5864 after two gaps of 70; the heading
    // across has 8504 - 140 = 8364.
    const Case cases[] = {
        {"beside headings, page view, 2 columns", kHeadingsBesideText, TxTextControl::PageView, 2, 8504 - 2500 - 140},
        {"beside headings, page view, 5 columns", kHeadingsBesideText, TxTextControl::PageView, 5, 8504 - 2500 - 140},
        {"beside headings, normal view", kHeadingsBesideText, TxTextControl::NormalView, 3, 8504 - 2500 - 140},
        {"in a heading across three columns", kHeadingAcross, TxTextControl::PageView, 2, 8504 - 140},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TxTextControl control;
        GTxText::initText(&control);
        control.setViewMode(k.view);
        control.resize(1000, 700);
        control.load(QString::fromLatin1(k.rtf), ETextFormat::Rtf, false);
        QTextDocument* doc = control.document();
        const qreal widthBefore = doc->documentLayout()->documentSize().width();
        // The index in the plain text serves as a position because paragraph and cell ends count
        // as one character in both.
        control.setSelStart(int(control.toPlainText().indexOf(QStringLiteral("Jefe"))));
        ASSERT_TRUE(control.tableInsert(2, k.columns, -1));

        // tableInsert leaves the caret in the new table, so that is the innermost one here; its
        // parent frame being a table proves that it lies in a cell.
        QTextTable* inner = control.textCursor().currentTable();
        ASSERT_TRUE(inner);
        QTextTable* outer = qobject_cast<QTextTable*>(inner->parentFrame());
        ASSERT_TRUE(outer);
        // The new table takes the cell's width, less the cell's two gaps of 70.
        EXPECT_NEAR(sumOf(WpDocument::tableTwips(inner, control.page()).widths), k.cellRoom, k.columns);
        EXPECT_NEAR(WpDocument::twips(doc->documentLayout()->frameBoundingRect(inner).width()), k.cellRoom, 20);
        // Nothing grows: no horizontal scrolling, and the layout table keeps its columns.
        EXPECT_LE(doc->documentLayout()->documentSize().width(), widthBefore + 0.5);
        EXPECT_LE(WpDocument::twips(doc->documentLayout()->frameBoundingRect(outer).width()), 8504 + 1);
        EXPECT_EQ(control.horizontalScrollBar()->maximum(), 0);

        // Written and printed at the page's width too.
        const QString rtf = control.saveText(ETextFormat::Rtf);
        // \cellx numbers are right edges, so none beyond 8504 means no cell reaches past the text
        // width.
        static const QRegularExpression cellx(QStringLiteral("\\\\cellx(\\d+)"));
        for (auto it = cellx.globalMatch(rtf); it.hasNext();)
            EXPECT_LE(it.next().captured(1).toInt(), 8504);
        const std::unique_ptr<QTextDocument> printed = WpDocument::printCopy(doc, control.page());
        EXPECT_LE(printed->documentLayout()->documentSize().width(), printed->pageSize().width() + 0.5);

        // Read again (the editor after "Guardar"), the table is still in its
        // cell at the cell's width and the layout table keeps its columns.
        TxTextControl again;
        GTxText::initText(&again);
        again.setViewMode(k.view);
        again.resize(1000, 700);
        again.load(rtf, ETextFormat::Rtf, false);
        // value(0) gives null for an empty list, and the cast passes null on, so a table lost in
        // saving ends in the assertion and not in a crash.
        auto* readOuter = qobject_cast<QTextTable*>(again.document()->rootFrame()->childFrames().value(0));
        ASSERT_TRUE(readOuter);
        auto* readInner = qobject_cast<QTextTable*>(readOuter->childFrames().value(0));
        ASSERT_TRUE(readInner);
        EXPECT_NEAR(WpDocument::twips(again.document()->documentLayout()->frameBoundingRect(readInner).width()), k.cellRoom, 20);
        EXPECT_LE(WpDocument::twips(again.document()->documentLayout()->frameBoundingRect(readOuter).width()), 8504 + 1);
        EXPECT_EQ(again.horizontalScrollBar()->maximum(), 0);
    }

    // Outside tables a new table still takes the whole text width.
    TxTextControl plain;
    GTxText::initText(&plain);
    plain.setSelText(QStringLiteral("Hola"));
    ASSERT_TRUE(plain.tableInsert(1, 4, -1));
    EXPECT_NEAR(sumOf(WpDocument::tableTwips(plain.textCursor().currentTable(), plain.page()).widths), 11906 - 2 * 1701, 4);
}

TEST(TxTextControlTables, TabMovesToTheNextCellAndAddsARowAfterTheLast)
{
    TxTextControl control;
    GTxText::initText(&control);
    // "Antes" gives the text a place outside the table for the later check that Tab types a tab
    // there.
    control.setSelText(QStringLiteral("Antes"));
    ASSERT_TRUE(control.tableInsert(2, 2, -1));
    QTextTable* table = control.textCursor().currentTable();
    ASSERT_TRUE(table);
    auto cellOfCaret = [&] {
        const QTextTableCell cell = table->cellAt(control.textCursor());
        return std::make_pair(cell.row(), cell.column());
    };
    EXPECT_EQ(cellOfCaret(), std::make_pair(0, 0));
    struct Step { const char* name; Qt::Key key; Qt::KeyboardModifiers mods; std::pair<int, int> cell; int rows; };
    // The steps follow one another from cell (0, 0). Shift+Tab takes the caret from (1, 0) back to
    // (0, 1), and two more Tabs reach (1, 1), the last cell, from which the final Tab makes row 2.
    const Step steps[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, {0, 1}, 2},
        {"Tab to the next row", Qt::Key_Tab, Qt::NoModifier, {1, 0}, 2},
        {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, {0, 1}, 2},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, {1, 0}, 2},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, {1, 1}, 2},
        {"Tab in the last cell adds a row", Qt::Key_Tab, Qt::NoModifier, {2, 0}, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        sendKey(&control, s.key, s.mods);
        EXPECT_EQ(cellOfCaret(), s.cell);
        EXPECT_EQ(table->rows(), s.rows);
    }
    EXPECT_FALSE(control.toPlainText().contains(QLatin1Char('\t')));
    // The added row's cells have the gaps of the cells above.
    EXPECT_EQ(table->cellAt(2, 1).format().toTableCellFormat().leftPadding(),
              table->cellAt(1, 1).format().toTableCellFormat().leftPadding());
    // Ctrl+Tab types a tab in a cell; outside tables Tab types one as ever.
    sendKey(&control, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(table->cellAt(2, 0).firstCursorPosition().block().text(), QStringLiteral("\t"));
    control.setSelStart(0);
    sendKey(&control, Qt::Key_Tab);
    EXPECT_TRUE(control.toPlainText().startsWith(QStringLiteral("\tAntes")));
    EXPECT_EQ(table->rows(), 3);

    // Read-only text is not changed by Tab.
    control.setSelStart(table->cellAt(2, 1).firstPosition());
    // The caret is in the last cell, (2, 1), where Tab would otherwise add a fourth row.
    control.setReadOnly(true);
    sendKey(&control, Qt::Key_Tab);
    EXPECT_EQ(table->rows(), 3);
}

// In page view a window as wide as the sheet shows it without a horizontal
// scroll bar (the grey beside it gives way first), and Ctrl+Home shows the
// sheet's top, not only its first line.
TEST(TxTextControl, ThePageViewShowsTheSheetWholeWhereItFits)
{
    TxTextControl tx;
    GTxText::initText(&tx);
    tx.load(readTestFile(QStringLiteral(BM_TEST_DATA_DIR "/resume-3pages.rtf")), ETextFormat::Rtf, false);
    tx.setViewMode(TxTextControl::PageView);
    tx.resize(1000, 600);
    tx.show();
    QApplication::processEvents();
    const int sheet = int(std::ceil(tx.document()->documentLayout()->documentSize().width()));
    // What the window takes besides the sheet: the frame on both sides and the vertical scroll
    // bar.
    const int chrome = 2 * tx.frameWidth() + tx.verticalScrollBar()->sizeHint().width();
    // Thirteen widths, from an exact fit to 24 pixels to spare.
    for (int spare = 0; spare <= 24; spare += 2) {
        SCOPED_TRACE(spare);
        tx.resize(sheet + chrome + spare, 600);
        QApplication::processEvents();
        EXPECT_EQ(tx.horizontalScrollBar()->maximum(), 0);
    }
    // Down to the end first, or Ctrl+Home would have nothing to scroll back.
    tx.moveCursor(QTextCursor::End);
    QApplication::processEvents();
    ASSERT_GT(tx.verticalScrollBar()->value(), 0);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QApplication::sendEvent(&tx, &home);
    EXPECT_EQ(tx.textCursor().position(), 0);
    EXPECT_EQ(tx.verticalScrollBar()->value(), 0);
}

// Return on an empty paragraph makes another one like it, in a cell or not,
// as on any other line: the key is not lost, nor the paragraph's formats.
TEST(TxTextControlKeys, ReturnOnAnEmptyParagraphMakesAnotherLikeIt)
{
    struct Case {
        const char* name;
        QString rtf;
    };
    // The paragraph carries what the new ones must take over: centring (\qc), 240 twips of space
    // after it (\sa240), DejaVu Serif and 14 points (\fs28).
    const QString paragraph = QStringLiteral("\\pard\\qc\\sa240\\f1\\fs28 Jefa de almac\\'e9n");
    const Case cases[] = {
        {"outside tables", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Sans Serif;}{\\f1 DejaVu Serif;}}%1\\par\\pard\\f0 Fin\\par}").arg(paragraph)},
        {"in a cell", QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Sans Serif;}{\\f1 DejaVu Serif;}}\\trowd\\cellx5000%1\\intbl\\cell\\row"
                                     "\\pard\\f0 Fin\\par}")
                          .arg(paragraph)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TxTextControl control;
        control.load(k.rtf, ETextFormat::Rtf, false);
        QTextDocument* doc = control.document();
        QTextBlock first = doc->begin();
        // Found by its text, so the test does not depend on how many blocks come before the cell.
        while (first.isValid() && !first.text().startsWith(QStringLiteral("Jefa")))
            first = first.next();
        ASSERT_TRUE(first.isValid());
        QTextCursor c(first);
        c.movePosition(QTextCursor::EndOfBlock);
        control.setTextCursor(c);
        const int blocks = doc->blockCount();
        const QString text = doc->toPlainText();
        // The first Return ends the line with text; the second and third fall on an empty
        // paragraph, the case under test.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&control, Qt::Key_Return);
        EXPECT_EQ(doc->blockCount(), blocks + 3);
        for (QTextBlock b = first.next(); b.isValid() && b.blockNumber() <= first.blockNumber() + 3; b = b.next()) {
            EXPECT_EQ(b.length(), 1);
            EXPECT_EQ(b.blockFormat().alignment(), first.blockFormat().alignment());
            EXPECT_EQ(b.blockFormat().bottomMargin(), first.blockFormat().bottomMargin());
            EXPECT_EQ(b.charFormat().fontFamilies(), first.charFormat().fontFamilies());
            EXPECT_EQ(b.charFormat().fontPointSize(), 14);
        }
        QTest::keyClicks(&control, QStringLiteral("Zaragoza"));
        EXPECT_EQ(control.textCursor().block().charFormat().fontPointSize(), 14);
        EXPECT_EQ(control.textCursor().charFormat().fontPointSize(), 14);
        // With the undo steps used up, the text is the loaded one again: the Returns and the
        // typing are taken back in full.
        while (doc->isUndoAvailable())
            doc->undo();
        EXPECT_EQ(doc->toPlainText(), text);
    }
}
