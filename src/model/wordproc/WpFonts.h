#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// The fonts documents name and the free fonts that stand in for them where
// the desktop lacks them. A metric-compatible twin has the same widths and
// heights as the font it replaces, so a document breaks its lines and pages
// here as it does where the named font is installed; a font without such a
// twin is drawn with a free look-alike of its shape and width, so that each
// style sheet keeps its own typeface.
namespace WpFonts {

struct Substitute {
    const char* family;       // as the documents name it
    const char* replacement;  // installed by the program's dependencies
    bool sameMetrics;         // a metric-compatible twin, not only a look-alike
    const char* generic;      // the CSS kind a browser falls back to: serif, sans-serif, monospace
};

// The one table of stand-ins: screen, print, PDF and the HTML copies use it.
const QList<Substitute>& substitutes();

// Registers the stand-ins with Qt's font matching (once per process). A font
// that is installed under its own name is still used as itself.
void install();

// Lays the document's text out glyph for glyph: no ligatures, so that a PDF's
// text reads back as it was typed ("fi", not "ﬁ"). Widths stay as they were.
void disableLigatures(QTextDocument* doc);

} // namespace WpFonts
