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
        {"Arial", "Liberation Sans", true},
        {"Times New Roman", "Liberation Serif", true},
        {"Courier New", "Liberation Mono", true},
        {"Calibri", "Carlito", true},
        {"Cambria", "Caladea", true},
        {"Book Antiqua", "TeX Gyre Pagella", true},
        {"Palatino Linotype", "TeX Gyre Pagella", true},
        {"Bookman Old Style", "TeX Gyre Bonum", true},
        {"Century Gothic", "TeX Gyre Adventor", true},
        {"Century Schoolbook", "TeX Gyre Schola", true},
        {"Helvetica", "TeX Gyre Heros", true},
        // Look-alikes. Vera, DejaVu's design, was drawn to Verdana's widths and
        // heights: its letters set within 2 % of Verdana's.
        {"Verdana", "DejaVu Sans", false},
        // Tahoma is Verdana's narrower sibling; DejaVu's condensed cut is the
        // same step narrower, within 4 % of Tahoma's widths.
        {"Tahoma", "DejaVu Sans Condensed", false},
        // A humanist sans of Trebuchet's width (within 4 %) and open shapes.
        {"Trebuchet MS", "PT Sans", false},
        // Drawn by Lucida's own designers: the same tall x-height and open,
        // calligraphic sans shapes.
        {"Lucida Sans", "Go", false},
        // An old-style serif of Garamond's kind: small x-height, moderate
        // contrast, a light page; with a whole bold (EB Garamond's lacks the
        // accented letters).
        {"Garamond", "Linux Libertine O", false},
        // A sturdy transitional serif with Georgia's large x-height; its
        // letters set within 3 % of Georgia's.
        {"Georgia", "PT Serif", false},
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
