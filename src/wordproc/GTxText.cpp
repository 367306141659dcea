/*
 * Free functions that prepare, read and change a word-processor control passed in by the caller.
 * Nearly all run their body through guarded(), naming the module and procedure for error handling,
 * and those with a result also pass a fallback value. initText sets up a new control and takes its
 * paper from UserDefinedPaperSize. insertField returns a set of field ids that setFieldText and
 * setFieldsText later use to fill those fields. The only state kept between calls is the provider
 * of the edition's paper size.
 */
#include "wordproc/GTxText.h"

#include "controls/CCommonDialog.h"
#include "core/GSafeFile.h"
#include "core/CSet.h"
#include "core/ErrorGuard.h"
#include "core/GVariant.h"
#include "services/GApp.h"
#include "services/GError.h"
#include "services/GFileSystem.h"
#include "dialogs/GMessageBox.h"
#include "core/GString.h"
#include "wordproc/TxTextControl.h"
#include "model/wordproc/WpDocument.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextOption>
#include <QFileInfo>
#include <QStatusBar>
#include <cmath>

namespace GTxText {

namespace {

constexpr const char* kGTxTextModule = "GTxText";

// The function-local static is created on first use, and returning a reference lets
// setEditionPaperSize replace it. Until then it is an empty function, which tests false.
std::function<qint32()>& editionPaperSize()
{
    static std::function<qint32()> provider;
    return provider;
}

// The character is stored in Unicode, so it stays readable in the text's own font when the named
// symbol font is not applied.
struct Bullet {
    QChar character;
    const char* font;
};

// The bullet characters of the symbol fonts, as the characters they show.
const Bullet bullets[] = {
    {QChar(0x2022), "Symbol"},     // 183 in Symbol
    {QChar(0x25C6), "Wingdings"},  // 119
    {QChar(0x2756), "Wingdings"},  // 118
    {QChar(0x27A2), "Wingdings"},  // 196
    {QChar(0x2316), "Webdings"},   // 235
    {QChar(0x25BA), "Webdings"},   // 52
};

} // namespace

void initText(TxTextControl* control)
{
    guarded(kGTxTextModule, "initText", [&] {
        if (!control)
            return;
        control->setScrollBars(3);
        control->setFormatSelectionOnly(true);
        control->setViewMode(TxTextControl::PageView);
        // Only the value 1 selects Letter; every other value, the default 9 included, gives A4.
        const bool letter = UserDefinedPaperSize() == 1;
        // The margins are zeroed before the paper changes and set again afterwards, so the old
        // margins are never combined with the new paper size.
        txSetMargins(control, 0, 0, 0, 0);
        txSetPaperSize(control, letter ? LetterHeight : A4Height, letter ? LetterWidth : A4Width);
        txSetMargins(control, MarginTopBottom, MarginTopBottom, MarginLeftRight, MarginLeftRight);
        control->setKeepsPaperOnLoad(true);
        control->setLanguage(34);
        control->setTableGridLines(false);
        control->setZoomFactor(100);
        control->setPrintZoomFactor(100);
    });
}

void txSetMargins(TxTextControl* control, qint32 top, qint32 bottom, qint32 left, qint32 right)
{
    guarded(kGTxTextModule, "txSetMargins", [&] {
        // Reads the whole page set-up, replaces the four margins and writes it back, which leaves
        // the paper size as it was.
        WpDocument::PageSetup p = control->page();
        p.bottom = bottom;
        p.left = left;
        p.right = right;
        p.top = top;
        control->setPage(p);
    });
}

void txSetPaperSize(TxTextControl* control, qint32 height, qint32 width)
{
    guarded(kGTxTextModule, "txSetPaperSize", [&] {
        // The counterpart of txSetMargins: it keeps the margins and replaces only the paper size.
        // Note the argument order, height before width.
        WpDocument::PageSetup p = control->page();
        p.height = height;
        p.width = width;
        control->setPage(p);
    });
}

qint32 UserDefinedPaperSize()
{
    return guarded(kGTxTextModule, "UserDefinedPaperSize", qint32(9), [&] {
        // The stored setting comes first, then the edition's provider, then 9. A stored value that
        // is not a number converts to 0, which initText treats as A4.
        if (HasUserDefinedPaperSize())
            return qint32(GApp::regGetValue(QStringLiteral("PaperSize"), 9).toInt());
        return editionPaperSize() ? editionPaperSize()() : qint32(9);
    });
}

bool HasUserDefinedPaperSize()
{
    return guarded(kGTxTextModule, "HasUserDefinedPaperSize", false, [&] {
        // The invalid QVariant passed as default tells a missing setting from a stored one; an
        // empty stored value also counts as not set.
        const QVariant v = GApp::regGetValue(QStringLiteral("PaperSize"), QVariant());
        return v.isValid() && !v.toString().isEmpty();
    });
}

void setEditionPaperSize(std::function<qint32()> provider)
{
    // An empty function removes the provider, and UserDefinedPaperSize falls back to 9 again.
    editionPaperSize() = std::move(provider);
}

std::shared_ptr<CSet> insertField(const QString& text, TxTextControl* control, bool mark)
{
    // Created outside the guard, so the caller gets a set even when nothing matches or the search
    // fails part way; ids collected up to then stay in it.
    auto ids = std::make_shared<CSet>();
    guarded(kGTxTextModule, "insertField", [&] {
        int found = control->find(text, 0, 16);
        while (found != -1) {
            if (control->fieldInsert(QString())) {
                const int id = control->currentField();
                if (mark)
                    control->markField(id);
                ids->Add(id);
            }
            // Passes -1 where the first search passed 0, so that the scan goes on from the last
            // match instead of starting over. This runs also when no field could be inserted, so
            // one refused match does not end the search.
            found = control->find(text, -1, 16);
        }
    });
    return ids;
}

void resetContents(TxTextControl* control, const QString& fontName)
{
    control->setWholeText(QString());
    // Switched off so that the attributes below are not limited to a selection, and switched on at
    // the end whatever it was before. The text is cleared first, so the defaults apply to an empty
    // document.
    control->setFormatSelectionOnly(false);
    control->setBaseLine(0);
    control->setCharacterSpacing(0);
    control->setBackColor(0xFFFFFF);
    control->setTextBackgroundColor(0xFFFFFF);
    control->setFontName(fontName);
    control->setFontBold(false);
    control->setFontItalic(false);
    control->setFontSize(12);
    control->setFontStrikeThrough(0);
    control->setFontUnderline(0);
    control->setForeColor(0);
    control->setLineSpacing(100);
    control->setParagraphSpacing(0);
    control->setFormatSelectionOnly(true);
}

void setFieldText(TxTextControl* control, const CSet& ids, const QString& text)
{
    if (!control)
        return;
    const int current = control->currentField();
    for (const QVariant& id : ids.AsCollection()) {
        // Each id has a guard of its own, so a failure on one field does not keep the remaining
        // ones from being filled. The field that was current before the loop is selected again
        // after it.
        guarded(kGTxTextModule, "setFieldText", [&] {
            control->setCurrentField(id.toInt());
            control->setFieldText(text);
        });
    }
    control->setCurrentField(current);
}

void setFieldsText(TxTextControl* control, const CSet& sets, const QString& text)
{
    guarded(kGTxTextModule, "setFieldsText", [&] {
        for (const QVariant& item : sets.AsCollection()) {
            // The outer set holds sets of ids as made by insertField; an item that is not a CSet
            // converts to null and is skipped.
            const auto inner = GVariant::toObject<CSet>(item);
            if (inner)
                setFieldText(control, *inner, text);
        }
    });
}

bool hasMarkedFields(TxTextControl* control)
{
    // A result of 0 from fieldNext means there is no field, so field ids must be non-zero for this
    // test to hold.
    return guarded(kGTxTextModule, "hasMarkedFields", false, [&] { return control->fieldNext(0) != 0; });
}

void getBeginningOfParagraph(TxTextControl* control)
{
    guarded(kGTxTextModule, "getBeginningOfParagraph", [&] {
        const int found = control->find(QStringLiteral("\n"), -1, 17);
        TxTextControl::InputPosition p = control->inputPosition();
        if (found != -1)
            p.line += 1;
        p.column = 0;
        control->setInputPosition(p);
    });
}

void insertBullet(int kind, TxTextControl* control)
{
    guarded(kGTxTextModule, "insertBullet", [&] {
        getBeginningOfParagraph(control);
        TxTextControl::InputPosition p = control->inputPosition();
        const bool selectionOnly = control->formatSelectionOnly();
        // Kinds count from 1 and the table from 0, so kind 3 takes bullets[2], U+2756. Any other
        // kind inserts nothing, though the input position is still moved below.
        if (kind >= 1 && kind <= 6) {
            const Bullet& b = bullets[kind - 1];
            control->setSelText(QString(b.character) + QLatin1Char('\t'));
            // Goes back to the start and selects one character, so the font and size set next
            // reach the bullet but not the tab or the text behind it.
            control->setInputPosition(p);
            control->setFormatSelectionOnly(true);
            control->setSelLength(1);
            // A font put in place of a symbol font may map its characters apart
            // from Unicode; the bullet then keeps the text's font, which shows it.
            const QFont named(QString::fromLatin1(b.font));
            if (QFontMetrics(named).inFont(b.character))
                control->setFontName(QString::fromLatin1(b.font));
            control->setFontSize(12);
            // Only the first kind drops bold and italic; the others keep the style of the
            // surrounding text.
            if (kind == 1) {
                control->setFontBold(false);
                control->setFontItalic(false);
            }
            control->setIndentLeft(500);
            // Relative to the left indent: the first line starts at 500 - 300 = 200 twips and the
            // following lines at 500.
            control->setIndentFirst(-300);
            // The tab after the bullet ends at the text's indent, as a hanging indent does.
            QTextCursor c = control->textCursor();
            QTextBlockFormat tabs;
            tabs.setTabPositions({QTextOption::Tab(WpDocument::twipsToUnits(500), QTextOption::LeftTab)});
            // Merging keeps the paragraph's other attributes, such as the indents just set. The
            // cursor is a copy, but it edits the shared document, so it need not be set back on
            // the control.
            c.mergeBlockFormat(tabs);
        }
        // Two columns in is just behind the bullet and its tab, where typing goes on. The position
        // itself was taken before the insertion.
        p.column = 2;
        control->setInputPosition(p);
        control->setFormatSelectionOnly(selectionOnly);
    });
}

void changeFontSize(TxTextControl* control, bool larger)
{
    guarded(kGTxTextModule, "changeFontSize", [&] {
        const int start = control->selStart();
        const int length = control->selLength();
        // Painting is suspended so that the temporary selection made below does not flicker on the
        // screen.
        control->setUpdatesEnabled(false);
        // With nothing selected, the change is applied to a selection made from position 0 with
        // length -1; the caller's start and length are put back afterwards.
        if (length == 0) {
            control->setSelStart(0);
            control->setSelLength(-1);
        }
        control->changeFontSize(larger);
        control->setSelStart(start);
        control->setSelLength(length);
        control->setUpdatesEnabled(true);
        control->viewport()->update();
    });
}

void txInsertImage(TxTextControl* control)
{
    guarded(kGTxTextModule, "txInsertImage", [&] {
        CCommonDialog dialog;
        QString file;
        QString title;
        bool readOnly = false;
        // The pictures the program can read: photographs are PNG or JPEG files.
        QString filter = GString::rcString(48702);
        qint32 index = 1;
        qint32 flags = 8;
        // A cancelled dialog and an empty file name both return before the document is touched.
        if (!dialog.ShowOpen(file, title, true, false, readOnly, true, filter, index, QString(),
                             GString::rcString(8900), QString(), control, flags))
            return;
        if (file.isEmpty())
            return;
        control->viewport()->update();
        control->insertImage(file, -1);
    });
}

void saveToFile(TxTextControl* control, ETextFormat format, const QString& extension, const QString& filter,
                const QString& proposedName)
{
    guarded(kGTxTextModule, "saveToFile", [&] {
        CCommonDialog dialog;
        // The name offered already ends in the extension the file gets, so the user sees it.
        // A document extension already on the name is replaced; any other dot is part of the name.
        QString file = proposedName;
        static const QStringList documentSuffixes{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("rtf"),
                                                  QStringLiteral("pdf"), QStringLiteral("htm"), QStringLiteral("html"),
                                                  QStringLiteral("txt")};
        // With the extension "pdf", "letter.doc" becomes "letter.pdf", while "J.Smith" has no
        // listed suffix and becomes "J.Smith.pdf". The + 1 removes the dot too, and an empty name
        // stays empty.
        if (documentSuffixes.contains(QFileInfo(file).suffix(), Qt::CaseInsensitive))
            file.chop(QFileInfo(file).suffix().size() + 1);
        if (!file.isEmpty())
            file += QLatin1Char('.') + extension;
        QString title;
        // ShowSave takes the filter as a modifiable argument, so it gets a copy of the constant
        // one.
        QString filterText = filter;
        qint32 index = 1;
        qint32 flags = 0;
        if (!dialog.ShowSave(file, title, true, filterText, index, QString(), QString(), extension, nullptr, flags)
            || file.isEmpty())
            return;
        const QFileInfo chosen(file);
        // The name chosen by the user may have another extension or none. A matching one is
        // accepted in any letter case, so "LETTER.PDF" is kept for "pdf"; otherwise the target is
        // rebuilt in the same folder from the file title and the required extension.
        const QString target = chosen.suffix().compare(extension, Qt::CaseInsensitive) == 0
            ? chosen.absoluteFilePath()
            : chosen.absoluteDir().filePath(GFileSystem::GetFileTitle(file) + QLatin1Char('.') + extension);
        QString error;
        if (!control->saveToFile(target, format, &error))
            GMessageBox::ShowMessage(GString::rcString(46301).arg(GString::escapeLabelMarkup(QDir::toNativeSeparators(target)),
                                                                  GString::escapeLabelMarkup(error)));
    });
}

qint16 txZoomFullPage(TxTextControl* control)
{
    return guarded(kGTxTextModule, "txZoomFullPage", qint16(0), [&] {
        const double heightTwips = WpDocument::unitsToTwips(control->height());
        // A control 7920 twips high showing a page of 15840 gives 50 percent. The lower bound of 1
        // avoids a division by zero, and the result is held between 10 and 400.
        const int percent = int(std::lround(heightTwips / std::max(1, control->pageHeight()) * 100));
        return qint16(std::clamp(percent, 10, 400));
    });
}

qint16 txZoomFitWidth(TxTextControl* control)
{
    return guarded(kGTxTextModule, "txZoomFitWidth", qint16(0), [&] {
        const bool pageView = control->viewMode() != TxTextControl::NormalView;
        // Page view counts the full paper width, normal view only the part between the margins;
        // both add 370 twips. A page 12240 twips wide thus needs 12610, and a control of 6305
        // twips gives 50 percent.
        const double shown = pageView ? control->pageWidth() + 370.0
                                      : control->pageWidth() - control->pageMarginRight() - control->pageMarginLeft() + 370.0;
        const double widthTwips = std::round(WpDocument::unitsToTwips(control->width()));
        int percent = int(std::lround(widthTwips / std::max(1.0, shown) * 100));
        // A single exception, for page view on paper 15840 twips (11 inches) high: a computed 107
        // is lowered to 106, and other results stay as they are.
        if (percent == 107 && control->pageHeight() == 15840 && pageView)
            percent = 106;
        return qint16(std::clamp(percent, 10, 400));
    });
}

bool copyContents(TxTextControl* source, TxTextControl* target)
{
    return guarded(kGTxTextModule, "copyContents", false, [&] {
        const QByteArray bytes = source->save(ETextFormat::TxText);
        // Native data of at most one byte counts as no document, and the target then keeps its
        // contents.
        if (bytes.size() <= 1)
            return false;
        return target->loadBytes(bytes, ETextFormat::TxText, false);
    });
}

TxCharFormat getTextFormat(TxTextControl* control)
{
    return guarded(kGTxTextModule, "getTextFormat", TxCharFormat{}, [&] {
        // Collects the character attributes at the selection for setTextFormat to apply elsewhere.
        // The flags are stored as 0 or 1, and a colour may be NoSingleValue.
        TxCharFormat f;
        f.fontName = control->fontName();
        f.bold = control->fontBold() ? 1 : 0;
        f.italic = control->fontItalic() ? 1 : 0;
        f.strikeThrough = qint16(control->fontStrikeThrough());
        f.underline = qint16(control->fontUnderline());
        f.underlineStyle = qint16(control->underlineStyle());
        f.textBackColor = control->textBackgroundColor();
        f.fontSize = qint16(control->fontSize());
        f.textColor = control->foreColor();
        return f;
    });
}

void setTextFormat(TxTextControl* control, const TxCharFormat& format)
{
    guarded(kGTxTextModule, "setTextFormat", [&] {
        // The style is set only for an underline value of 1, and before the underline itself is
        // switched.
        if (format.underline == 1)
            control->setUnderlineStyle(format.underlineStyle);
        control->setFontUnderline(format.underline);
        control->setFontName(format.fontName);
        control->setFontBold(format.bold != 0);
        control->setFontItalic(format.italic != 0);
        control->setFontStrikeThrough(format.strikeThrough);
        // NoSingleValue stands for no one colour to apply, so the target's colour is left alone;
        // the text colour below follows the same rule.
        if (format.textBackColor != TxTextControl::NoSingleValue)
            control->setTextBackgroundColor(format.textBackColor);
        control->setFontSize(format.fontSize);
        if (format.textColor != TxTextControl::NoSingleValue)
            control->setForeColor(format.textColor);
    });
}

void statusBarShowText(QStatusBar* statusBar, const QString& text)
{
    guarded(kGTxTextModule, "statusBarShowText", [&] {
        if (!statusBar)
            return;
        statusBar->clearMessage();
        // Without a timeout the message stays until it is cleared or replaced.
        statusBar->showMessage(text);
    });
}

} // namespace GTxText
