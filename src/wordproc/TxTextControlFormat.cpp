/*
 * Reads and changes character and paragraph formatting. Most character getters go through
 * readFormat, which samples one place, while the colour getters scan the whole range through
 * uniformColor. The setters build a format holding only the properties they change and pass it to
 * mergeFormat or mergeBlock, so other formatting survives and the undo step gets its kind.
 * m_formatSelectionOnly decides whether these helpers work on the selection or the whole text.
 * Stepping the font size always works on the selection, piece by piece.
 */
#include "wordproc/TxTextControl.h"

#include "widgets/syscolors/SysColors.h"

#include <QTextBlock>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using WpDocument::twipsToUnits;
using WpDocument::unitsToTwips;

namespace {

// Must stay in ascending order: nextFontStep stops at the first entry that passes the size.
const int fontSteps[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Returns the neighbouring step: 13 goes up to 14 or down to 12. Past either end the size is only
// rounded, so 80 stays 80 going up but drops to 72 going down. The 0.01 margin keeps a size a hair
// off a step, such as 12.001, from counting as lying between two steps.
int nextFontStep(qreal size, bool larger)
{
    if (larger) {
        for (int s : fontSteps)
            if (s > size + 0.01)
                return s;
        return int(std::lround(size));
    }
    int result = int(std::lround(size));
    for (int s : fontSteps) {
        if (s >= size - 0.01)
            break;
        result = s;
    }
    return result;
}

// A cursor over the whole text.
QTextCursor wholeDocument(QTextDocument* doc)
{
    QTextCursor c(doc);
    c.select(QTextCursor::Document);
    return c;
}

} // namespace

// ---------------------------------------------------------------- character format

QTextCharFormat TxTextControl::readFormat() const
{
    QTextCursor c = textCursor();
    if (!m_formatSelectionOnly) {
        // Steps past the first character because a cursor's charFormat() describes the character
        // before it. In an empty text the cursor just stays at the start.
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextCharacter);
    } else if (c.hasSelection()) {
        // For the same reason, a selection from 5 to 9 is read at 6, which gives the format of its
        // first character.
        c.setPosition(c.selectionStart() + 1);
    } else {
        return caretFormat(c);
    }
    return c.charFormat();
}

// With the flag off, the character format goes to the text and also to the paragraphs' own
// character format, which empty paragraphs take theirs from. The caret is then given it too, so
// that typing continues in it.
void TxTextControl::mergeFormat(const QTextCharFormat& format, int undoKind)
{
    const StepKind kind(this, undoKind);
    if (m_formatSelectionOnly) {
        // Formats the selection, or what is typed next: one step.
        mergeCurrentCharFormat(format);
        return;
    }
    QTextCursor c = wholeDocument(document());
    c.beginEditBlock();
    c.mergeCharFormat(format);
    c.mergeBlockCharFormat(format);
    c.endEditBlock();
    // A selection is formatted already: merging again would be a second step.
    if (!textCursor().hasSelection())
        mergeCurrentCharFormat(format);
}

// Without a selection, the cursor's merge changes the paragraph the caret is in.
void TxTextControl::mergeBlock(const QTextBlockFormat& format)
{
    const StepKind kind(this, 29);
    QTextCursor c = m_formatSelectionOnly ? textCursor() : wholeDocument(document());
    c.mergeBlockFormat(format);
}

// DemiBold and heavier read as bold, while the setter writes only Bold or Normal.
bool TxTextControl::fontBold() const { return readFormat().fontWeight() >= QFont::DemiBold; }
void TxTextControl::setFontBold(bool value)
{
    QTextCharFormat f;
    f.setFontWeight(value ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

bool TxTextControl::fontItalic() const { return readFormat().fontItalic(); }
void TxTextControl::setFontItalic(bool value)
{
    QTextCharFormat f;
    f.setFontItalic(value);
    mergeFormat(f);
}

QString TxTextControl::fontName() const
{
    const QStringList families = readFormat().fontFamilies().toStringList();
    return families.isEmpty() ? document()->defaultFont().family() : families.first();
}

void TxTextControl::setFontName(const QString& family)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    mergeFormat(f);
}

int TxTextControl::fontSize() const
{
    const qreal size = readFormat().fontPointSize();
    return int(std::lround(size > 0 ? size : document()->defaultFont().pointSizeF()));
}

// Rounds to the nearest half point, so 10.3 becomes 10.5, and then keeps the size between 1 and
// 1638.
void TxTextControl::setFontSize(qreal points)
{
    QTextCharFormat f;
    // RTF keeps sizes in half points.
    f.setFontPointSize(std::clamp(std::round(points * 2) / 2, 1.0, 1638.0));
    mergeFormat(f);
}

int TxTextControl::fontStrikeThrough() const { return readFormat().fontStrikeOut() ? 1 : 0; }
void TxTextControl::setFontStrikeThrough(int value)
{
    QTextCharFormat f;
    f.setFontStrikeOut(value != 0);
    mergeFormat(f);
}

int TxTextControl::fontUnderline() const { return readFormat().fontUnderline() ? 1 : 0; }
void TxTextControl::setFontUnderline(int value)
{
    QTextCharFormat f;
    f.setFontUnderline(value != 0);
    mergeFormat(f);
}

int TxTextControl::underlineStyle() const
{
    const int style = readFormat().underlineStyle();
    return style == 0 ? 1 : style;
}

void TxTextControl::setUnderlineStyle(int style)
{
    QTextCharFormat f;
    // The clamp keeps the cast inside Qt's enum, from NoUnderline (0) to SpellCheckUnderline (7).
    f.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(std::clamp(style, 0, 7)));
    mergeFormat(f);
}

// Returns the one colour the range has, or NoSingleValue as soon as two fragments differ. Text
// without a brush counts as black, or as white for the background, so it matches text given that
// colour explicitly.
qint32 TxTextControl::uniformColor(int property) const
{
    QTextCursor c = m_formatSelectionOnly ? textCursor() : wholeDocument(document());
    auto colorOf = [property](const QTextCharFormat& f) -> QColor {
        const QBrush b = f.brushProperty(property);
        if (b.style() == Qt::NoBrush)
            return property == QTextFormat::ForegroundBrush ? QColor(Qt::black) : QColor(Qt::white);
        return b.color();
    };
    if (!c.hasSelection())
        return SysColors::fromQColor(colorOf(c.charFormat()));
    const int from = c.selectionStart();
    const int to = c.selectionEnd();
    std::optional<QColor> found;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Blocks are walked from their start, so fragments outside the range are skipped. For
            // a selection from 5 to 9, one covering 0 to 5 and one starting at 9 both fall out.
            if (frag.position() + frag.length() <= from || frag.position() >= to)
                continue;
            const QColor color = colorOf(frag.charFormat());
            if (found && *found != color)
                return NoSingleValue;
            found = color;
        }
    }
    // Nothing is found when the range holds only paragraph ends; the cursor's own format answers
    // then.
    return SysColors::fromQColor(found.value_or(colorOf(c.charFormat())));
}

qint32 TxTextControl::foreColor() const { return uniformColor(QTextFormat::ForegroundBrush); }
void TxTextControl::setForeColor(qint32 rgb)
{
    // A colour read from a mixed selection can be handed straight back without flattening its
    // colours.
    if (rgb == NoSingleValue)
        return;
    QTextCharFormat f;
    if (rgb == AutomaticColor)
        f.setForeground(Qt::NoBrush);
    else
        f.setForeground(SysColors::toQColor(rgb));
    mergeFormat(f);
}

qint32 TxTextControl::textBackgroundColor() const { return uniformColor(QTextFormat::BackgroundBrush); }
void TxTextControl::setTextBackgroundColor(qint32 rgb)
{
    if (rgb == NoSingleValue)
        return;
    QTextCharFormat f;
    // White is stored as no brush, which uniformColor reads back as white.
    if (rgb == 0xFFFFFF || rgb == AutomaticColor)
        f.setBackground(Qt::NoBrush);
    else
        f.setBackground(SysColors::toQColor(rgb));
    mergeFormat(f);
}

qint32 TxTextControl::backColor() const { return m_backColor; }
void TxTextControl::setBackColor(qint32 rgb)
{
    // The value is kept as given for backColor(). The colour itself goes into the widget's
    // palette, so the document and its undo steps are not touched.
    m_backColor = rgb;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, SysColors::toQColor(rgb));
    setPalette(pal);
}

void TxTextControl::setBaseLine(int points)
{
    QTextCharFormat f;
    // Only the sign counts: 3 and 10 both give superscript, and 0 returns the text to the
    // baseline.
    f.setVerticalAlignment(points > 0 ? QTextCharFormat::AlignSuperScript
                                      : points < 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    mergeFormat(f);
}

void TxTextControl::setCharacterSpacing(int points)
{
    QTextCharFormat f;
    // Without this type Qt takes the number as a percentage of the normal spacing.
    f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    f.setFontLetterSpacing(points);
    mergeFormat(f);
}

void TxTextControl::setLineSpacing(int percent)
{
    QTextBlockFormat f;
    f.setLineHeight(std::clamp(percent, 10, 1000), QTextBlockFormat::ProportionalHeight);
    mergeBlock(f);
}

void TxTextControl::setParagraphSpacing(int twips)
{
    QTextBlockFormat f;
    // The same distance goes above and below the paragraph, and a negative one counts as 0.
    f.setTopMargin(twipsToUnits(std::max(0, twips)));
    f.setBottomMargin(twipsToUnits(std::max(0, twips)));
    mergeBlock(f);
}

// ---------------------------------------------------------------- paragraphs

qint32 TxTextControl::indentLeft() const
{
    // Reads the caret's paragraph whatever m_formatSelectionOnly says, though the setter follows
    // that flag.
    return qint32(std::lround(unitsToTwips(textCursor().blockFormat().leftMargin())));
}

void TxTextControl::setIndentLeft(qint32 twips)
{
    QTextBlockFormat f;
    f.setLeftMargin(twipsToUnits(twips));
    mergeBlock(f);
}

qint32 TxTextControl::indentFirst() const
{
    return qint32(std::lround(unitsToTwips(textCursor().blockFormat().textIndent())));
}

void TxTextControl::setIndentFirst(qint32 twips)
{
    QTextBlockFormat f;
    // Measured from the left margin; a negative value is let through and gives a hanging indent.
    f.setTextIndent(twipsToUnits(twips));
    mergeBlock(f);
}

// ---------------------------------------------------------------- font sizes

void TxTextControl::changeFontSize(bool larger)
{
    QTextCursor sel = textCursor();
    if (!sel.hasSelection())
        return;
    // A picture selected alone grows or shrinks by a tenth.
    if (const int picture = selectedImage(); picture >= 0) {
        QTextCursor at(document());
        // One past the picture, so that charFormat() describes the picture itself.
        at.setPosition(picture + 1);
        const QTextImageFormat image = at.charFormat().toImageFormat();
        // The factors are inverses, so a step up and a step down cancel: 100 becomes 110, then 100
        // again. A picture lacking a width or height is left alone, and no side goes below 8.
        const qreal factor = larger ? 1.1 : 1 / 1.1;
        if (image.width() > 0 && image.height() > 0)
            resizeImage(picture, QSizeF(std::max(8.0, image.width() * factor), std::max(8.0, image.height() * factor)));
        return;
    }
    const int from = sel.selectionStart();
    const int to = sel.selectionEnd();
    struct Piece { int start, end; qreal size; };
    // Collected before anything changes, since merging formats can split or join the fragments
    // being walked. The positions stay valid because formatting moves no text. Each piece steps
    // from its own size: 10 and 14 points become 11 and 16.
    std::vector<Piece> pieces;
    const qreal fallback = document()->defaultFont().pointSizeF();
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // Clips the fragment to the selection: one covering 0 to 10 under a selection from 4
            // to 7 gives the piece 4 to 7.
            const int s = std::max(from, frag.position());
            const int e = std::min(to, frag.position() + frag.length());
            if (s >= e)
                continue;
            const qreal size = frag.charFormat().fontPointSize();
            pieces.push_back(Piece{s, e, size > 0 ? size : fallback});
        }
    }
    QTextCursor c(document());
    // The step kind and the edit block make all the pieces one undo step.
    const StepKind kind(this, 28);
    c.beginEditBlock();
    for (const Piece& p : pieces) {
        c.setPosition(p.start);
        c.setPosition(p.end, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontPointSize(nextFontStep(p.size, larger));
        c.mergeCharFormat(f);
    }
    c.endEditBlock();
}
