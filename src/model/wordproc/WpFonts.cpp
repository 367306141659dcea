#include "model/wordproc/WpFonts.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <mutex>
#include <utility>
#include <vector>

namespace WpFonts {

const QList<Substitute>& substitutes()
{
    static const QList<Substitute> list = {
        {"Arial", "Liberation Sans", true, "sans-serif"},
        {"Times New Roman", "Liberation Serif", true, "serif"},
        {"Courier New", "Liberation Mono", true, "monospace"},
        {"Calibri", "Carlito", true, "sans-serif"},
        {"Cambria", "Caladea", true, "serif"},
        {"Book Antiqua", "TeX Gyre Pagella", true, "serif"},
        {"Palatino Linotype", "TeX Gyre Pagella", true, "serif"},
        {"Bookman Old Style", "TeX Gyre Bonum", true, "serif"},
        {"Century Gothic", "TeX Gyre Adventor", true, "sans-serif"},
        {"Century Schoolbook", "TeX Gyre Schola", true, "serif"},
        {"Helvetica", "TeX Gyre Heros", true, "sans-serif"},
        // Look-alikes. Vera, DejaVu's design, was drawn to Verdana's widths and
        // heights: its letters set within 2 % of Verdana's.
        {"Verdana", "DejaVu Sans", false, "sans-serif"},
        // Tahoma is Verdana's narrower sibling; DejaVu's condensed cut is the
        // same step narrower, within 4 % of Tahoma's widths.
        {"Tahoma", "DejaVu Sans Condensed", false, "sans-serif"},
        // A humanist sans of Trebuchet's width (within 4 %) and open shapes.
        {"Trebuchet MS", "PT Sans", false, "sans-serif"},
        // A humanist sans of Lucida's kind: the same tall x-height, open
        // shapes and width; its own ș and ț have a comma below and its
        // hyphen is a hyphen (Go's were a cedilla and a dash).
        {"Lucida Sans", "Open Sans", false, "sans-serif"},
        // An old-style serif of Garamond's kind: small x-height, moderate
        // contrast, a light page; its four styles write every Latin letter
        // (EB Garamond's bold lacks the accented letters, Libertine's bold
        // italic ș and ț).
        {"Garamond", "Gentium Plus", false, "serif"},
        // A sturdy transitional serif with Georgia's large x-height; its
        // letters set within 3 % of Georgia's.
        {"Georgia", "PT Serif", false, "serif"},
    };
    return list;
}

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitute& s : substitutes())
            QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.replacement));
    });
}

void disableLigatures(QTextDocument* doc)
{
    // Qt shapes a run with letter spacing without ligatures; a spacing of 100 %
    // changes no width. A run with a spacing of its own keeps it.
    QFont base = doc->defaultFont();
    base.setLetterSpacing(QFont::PercentageSpacing, 100);
    doc->setDefaultFont(base);
    QTextCharFormat plain;
    plain.setFontLetterSpacingType(QFont::PercentageSpacing);
    plain.setFontLetterSpacing(100);
    std::vector<std::pair<int, int>> runs;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            const qreal spacing = f.fontLetterSpacing();
            const bool ownSpacing = f.hasProperty(QTextFormat::FontLetterSpacing) && spacing != 0.0
                && (f.fontLetterSpacingType() == QFont::AbsoluteSpacing || spacing != 100.0);
            if (!ownSpacing)
                runs.emplace_back(frag.position(), frag.position() + frag.length());
        }
    }
    // Merged after the walk: merging joins and splits the fragments.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (const auto& [start, end] : runs) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(plain);
    }
    cursor.endEditBlock();
}

} // namespace WpFonts
