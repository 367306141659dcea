#pragma once

#include <QList>
#include <QString>

// Where the lines of a document made from a theme break, as its print copy lays
// them out: an applicant-tracking system joins a broken line to the next and
// drops a hyphen at its end, so what a person is reached by stands whole on one
// line, and a separator between two items never ends or starts a line.
namespace GThemeLines {

// A stretch of a paragraph's text, in characters.
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Span&) const = default;
};

// The stretches of the text that a line may not break inside: the texts given
// (a person's name, a town; in any case, as whole words), e-mail and web
// addresses, phone numbers with their extension, and names joined by hyphens
// whose parts start with a capital ("Arrizabalaga-Etxeberria", "Donostia-San").
QList<Span> wholeSpans(const QString& text, const QStringList& whole = {});

// The separator between two items of a line ("Móvil: 600 000 000 · correo").
inline constexpr QChar Separator{0x00B7};

// The document's RTF with its lines mended where its print copy breaks them
// badly: a separator at a line's end or start becomes a line break; a whole
// stretch broken across lines starts a line of its own (at the item it belongs
// to), or is set smaller where even a line of its own is too narrow for it,
// down to 7 points; still too long, it breaks before "@" or "." or after "/".
// The blanks inside a stretch become non-breaking, so that a word processor
// keeps it whole in another face too. Text, separators kept and everything
// else stay as they are.
QString fitLines(const QString& rtf, const QStringList& whole = {});

} // namespace GThemeLines
