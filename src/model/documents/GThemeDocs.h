#pragma once

#include "model/documents/CTheme.h"

#include <QString>
#include <QStringList>
#include <optional>

class CRtfDriver;
class CVelmIsisDB;

// What the theme gallery and the one-step résumé share to make a document: the
// theme index, its pieces, the print-format archive in the run's temporary
// folder, and a print format run over a career-log shelf into clean RTF.
namespace GThemeDocs {

// The theme index (THEMES 580), read in its own code page.
QString themeIndex();
// The index split at "[" and "]", blank pieces dropped: one piece per theme group.
QStringList groups(const QString& index);
// A group split at "(" and ")", blank pieces dropped and the title line left out:
// its variant specs, trimmed.
QStringList variants(const QString& group);
// The variant and style sheet a stored theme key names (CTheme::HasKey), among
// every variant of the index and every built-in style sheet; none when no theme
// has that key (a key of a theme that is gone, or no key).
std::optional<CTheme> themeOfKey(const QString& key);

// Writes the print-format archive (THEMES 581) into the run's temporary folder
// under the name, or under the name with a new GUID before ".rar" when a file of
// that name is there already; the path written. Raises when it cannot be written.
QString writeArchive(const QString& fileName);

// The text with a no-break space between a number and the unit or symbol after
// it ("86 %", "1.200 €", "3 h", "10 km") or the word of a figure ("2,4 millones",
// "3 mil"), so that a line never ends between them.
// Only a blank typed between them is replaced; words ("5 años") and numbers alone
// (years, phones) stay as they are.
QString keepNumbersWithUnits(const QString& text);

// The text with a no-break space between a number and the word that closes a
// bracket after it ("(240 horas)", the bracket coded as the markup holds the
// person's text).
QString keepNumbersInBrackets(const QString& text);

// Cuts the print format at "{" and "}" and runs the pieces over the shelf
// (markup characters left encoded, line breaks as "\par "): the markup, with
// numbers kept with their units and in brackets.
QString runFormat(CVelmIsisDB& db, const QString& format, int shelf);
// The format run over the shelf and its markup parsed; the person's name and
// towns are the driver's whole texts.
void parseFormat(CVelmIsisDB& db, CRtfDriver& driver, const QString& format, int shelf);
// The driver's document with the markup characters put back, doubled
// punctuation removed and its lines mended where they break badly
// (GThemeLines::fitLines).
QString cleanContents(CRtfDriver& driver);

} // namespace GThemeDocs
