#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// The fonts documents name and the free fonts that stand in for them. The
// stand-ins have the same widths and heights as the fonts they replace, so a
// document breaks its lines and pages here as it does where the named fonts
// are installed.
namespace WpFonts {

struct Substitute {
    const char* family;       // as the documents name it
    const char* replacement;  // installed by the program's dependencies
};

// Only fonts with a metric-compatible free twin are listed.
const QList<Substitute>& metricCompatible();

// Registers the stand-ins with Qt's font matching (once per process). A font
// that is installed under its own name is still used as itself.
void install();

// Lays the document's text out glyph for glyph: no ligatures, so that a PDF's
// text reads back as it was typed ("fi", not "ﬁ"). Widths stay as they were.
void disableLigatures(QTextDocument* doc);

} // namespace WpFonts
