/*
 * Scans a caption from left to right for brackets, keeping one style object that tags change and
 * text runs copy. Text in front of a tag becomes a run in the style in force before that tag; then
 * the tag goes to processStartTag or processEndTag. makeStringPainter builds the painter of a run
 * and uses m_listEnded, which lasts from run to run, to mark the first text after a list.
 * Converting line breaks with normalise is a separate step that parseCaption does not take.
 */
#include "controls/CMarkupParser.h"

#include "controls/CColor.h"
#include "controls/CLabelPainter.h"
#include "controls/CStringPainter.h"
#include "controls/CTextStyle.h"
#include "controls/IRichLabel.h"
#include "core/CDString.h"
#include "core/CException.h"
#include "core/ErrorGuard.h"

#include <QLocale>

namespace {

constexpr qint32 kBulletIndent = 15;

// Blanks only, as the classic trim does.
QString trimBlanks(const QString& text)
{
    CDString buffer;
    buffer.append(text);
    return buffer.trim().toString();
}

} // namespace

QString CMarkupParser::normalise(const QString& caption)
{
    QString text = caption;
    // This has to happen before parsing, where "[]" would be read as a tag without a name.
    text.replace(QLatin1String("[]"), QLatin1String("\n"));
    // The pair goes before the lone CR; the other way round, one CR LF would end up as two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

namespace {
// The tag that stands for a literal "[" in a caption.
const QLatin1String kLiteralBracket("[lb]");
} // namespace

// "x[b]y[/b]z" gives three runs: "x" in the label's own style, "y" with bold set and "z" after
// popBold. Painters are added in reading order, which is the order they are painted in.
std::shared_ptr<CLabelPainter> CMarkupParser::parseCaption(IRichLabel& control, const QString& caption)
{
    // Every parse starts with the list-end flag down, so a caption parsed again (any
    // painting setting does that) is laid out the same way.
    m_listEnded = false;
    auto labelPainter = std::make_shared<CLabelPainter>();
    labelPainter->Create(&control);
    CTextStyle style;
    style.readFromUserControl(control);

    QString currentTag;
    QString previousTag;
    // Uses the tags and the style as they stand at the moment of the call. The style is copied
    // because later tags go on changing the same object. Empty text makes no painter, so "[b][i]x"
    // yields a single run.
    const auto addRun = [&](const QString& text) {
        if (!text.isEmpty())
            labelPainter->Add(makeStringPainter(control, text, currentTag, previousTag, style.copy()));
    };

    QString rest = caption;
    QString text; // the run so far: escaped brackets join the text around them
    qsizetype open;
    while ((open = rest.indexOf(QLatin1Char('['))) >= 0) {
        text += rest.left(open);
        const qsizetype close = rest.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) {
            addRun(text);
            return labelPainter; // an unclosed "[" drops the rest
        }
        // The tag keeps its brackets: in "ab[b]c" open is 2 and close is 4, so three characters
        // are taken and "c" remains.
        const QString tag = rest.mid(open, close - open + 1);
        rest = rest.mid(close + 1);
        // Neither the tags nor the style change here and no run is closed, so "a[lb]b" stays one
        // run reading "a[b".
        if (tag.compare(kLiteralBracket, Qt::CaseInsensitive) == 0) {
            text += QLatin1Char('[');
            continue;
        }
        // The finished run belongs to the tag before this one, so it is added before the tags and
        // the style move on.
        addRun(text);
        text.clear();
        previousTag = currentTag;
        currentTag = tag;
        if (tag.size() > 1 && tag.at(1) == QLatin1Char('/'))
            processEndTag(control, tag, previousTag, style);
        else
            processStartTag(control, tag, previousTag, style);
    }
    // Text held back by a literal bracket is still in the buffer, so it is joined to what follows
    // the last tag.
    addRun(text + rest);
    return labelPainter;
}

void CMarkupParser::processStartTag(IRichLabel& control, const QString& tag, const QString& /*previousTag*/,
                                    CTextStyle& style)
{
    guarded("HyperLabel", "processStartTag", [&] {
        // Drops the two brackets: "[Color=Red]" becomes "color=red", which is then cut at the
        // equals sign.
        const QString inner = tag.mid(1, tag.size() - 2).toLower();
        QString name = inner;
        QString value;
        if (inner.contains(QLatin1Char('='))) {
            const QStringList pieces = inner.split(QLatin1Char('='));
            name = trimBlanks(pieces.at(0));
            value = trimBlanks(pieces.at(1));
        }
        // Cleared ahead of the comparisons, so that "[*]" can set the mark again below while any
        // other start tag leaves it off.
        style.setFirstInBullet(false);

        if (name == QLatin1String("b")) {
            style.setBold(true);
        } else if (name == QLatin1String("i")) {
            style.setItalic(true);
        } else if (name == QLatin1String("u")) {
            style.setUnderline(true);
        } else if (name == QLatin1String("name")) {
            style.setName(value);
        } else if (name == QLatin1String("size")) {
            bool ok = false;
            // Read by the default locale's rules, so the decimal sign has to match it. An empty
            // value is no number either and raises the error.
            const float size = QLocale().toFloat(value, &ok);
            if (!ok)
                raiseError(13, QStringLiteral("HyperLabel"), QStringLiteral("Type mismatch: size \"%1\"").arg(value));
            style.setSize(size);
        } else if (name == QLatin1String("color")) {
            style.setColor(CColor::getColor(value));
        } else if (name == QLatin1String("url")) {
            // A "[url]" without a target leaves the style as it is.
            if (!value.isEmpty()) {
                style.setUrl(control.UrlLinkColor());
                style.setHRef(value);
            }
        } else if (name == QLatin1String("list")) {
            style.setInList(true);
            style.setBulletIndent(kBulletIndent);
            style.setBulletColor(value.isEmpty() ? control.ForeColor() : CColor::getColor(value));
        } else if (name == QLatin1String("*")) {
            // An item sets the indent itself and so does not depend on a "[list]" before it.
            // Without a colour of its own it keeps the bullet colour already in force.
            style.setBulletIndent(kBulletIndent);
            if (!value.isEmpty())
                style.setBulletColor(CColor::getColor(value));
            style.setInBullet(true);
            style.setFirstInBullet(true);
        }
    });
}

void CMarkupParser::processEndTag(IRichLabel& control, const QString& tag, const QString& /*previousTag*/,
                                  CTextStyle& style)
{
    guarded("HyperLabel", "processEndTag", [&] {
        // Skips "[/" and the closing bracket: "[/b]" has 4 characters, so one is taken from
        // position 2. A name not listed below changes nothing.
        const QString name = tag.mid(2, tag.size() - 3).toLower();
        if (name == QLatin1String("b")) {
            style.popBold();
        } else if (name == QLatin1String("i")) {
            style.popItalic();
        } else if (name == QLatin1String("u")) {
            style.popUnderline();
        } else if (name == QLatin1String("color")) {
            style.popColor();
        } else if (name == QLatin1String("name")) {
            style.popName();
        } else if (name == QLatin1String("size")) {
            style.popSize();
        } else if (name == QLatin1String("url")) {
            style.unsetUrl();
        } else if (name == QLatin1String("list")) {
            // Unlike the pops above, these are fixed values: the bullet colour goes back to the
            // label's text colour and not to that of an earlier list.
            style.setInList(false);
            style.setBulletColor(control.ForeColor());
            style.setBulletIndent(0);
            style.setInBullet(false);
        }
    });
}

std::shared_ptr<CStringPainter> CMarkupParser::makeStringPainter(IRichLabel& control, const QString& text,
                                                                 const QString& currentTag,
                                                                 const QString& previousTag,
                                                                 const CTextStyle& style)
{
    const QString listStart = QStringLiteral("[list]");
    const QString listEnd = QStringLiteral("[/list]");
    CTextStyle runStyle = style;
    if (currentTag == listStart)
        m_listEnded = false;
    // In "[/list]x[b]y" the run "x" has the end tag as its current tag and gets the mark. For "y"
    // it is the previous tag, but the flag is already up, so "y" goes unmarked. In "[/list][b]y"
    // there is no run between the tags, and "y" gets the mark.
    if ((currentTag == listEnd || previousTag == listEnd) && !m_listEnded) {
        runStyle.setAfterList(true);
        m_listEnded = true;
    }
    auto painter = std::make_shared<CStringPainter>();
    painter->Create(&control);
    painter->setText(text);
    painter->setStyle(runStyle);
    painter->notifyMe(&control);
    return painter;
}
