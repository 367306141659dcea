#include "model/wordproc/WpFonts.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <mutex>
#include <utility>
#include <vector>

namespace WpFonts {

const QList<Substitute>& metricCompatible()
{
    static const QList<Substitute> list = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Calibri", "Carlito"},
        {"Cambria", "Caladea"},
        {"Book Antiqua", "TeX Gyre Pagella"},
        {"Palatino Linotype", "TeX Gyre Pagella"},
        {"Bookman Old Style", "TeX Gyre Bonum"},
        {"Century Gothic", "TeX Gyre Adventor"},
        {"Century Schoolbook", "TeX Gyre Schola"},
        {"Helvetica", "TeX Gyre Heros"},
    };
    return list;
}

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitute& s : metricCompatible())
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
