/*
 * Resolves stored theme keys and turns print formats into finished RTF. A key is looked up by
 * cutting the index into groups and variants and pairing each variant with the style sheets until
 * one matches. A document passes through parseFormat, which runs the format and fills the driver,
 * and then cleanContents on the same driver, which reads back the whole texts left there.
 */
#include "model/documents/GThemeDocs.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/GPersonalInfo.h"
#include "core/CException.h"
#include "core/CString.h"
#include "core/CStringList.h"
#include "core/GCodePage.h"
#include "core/GRtfSpec.h"
#include "core/GString.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/GThemeLines.h"
#include "core/CResourceStream.h"
#include "core/GFileSystemCore.h"
#include "core/GUtilCore.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace GThemeDocs {

namespace {

QStringList nonBlankPieces(const QString& text, const char* separators)
{
    QStringList pieces;
    for (const QString& piece : text.split(QRegularExpression(QString::fromLatin1(separators))))
        if (!piece.trimmed().isEmpty())
            pieces << piece;
    return pieces;
}

} // namespace

QString themeIndex() { return GCodePage::fromAnsi(GString::rcBytes(580, QStringLiteral("THEMES"))); }

QStringList groups(const QString& index) { return nonBlankPieces(index, "[\\[\\]]"); }

// A group like Classic (n "a" "b") (a "c" "d") leaves the title and two specs once blank pieces
// are gone. The first piece is dropped unseen, so a group must open with a title.
QStringList variants(const QString& group)
{
    QStringList specs = nonBlankPieces(group, "[()]");
    if (!specs.isEmpty())
        specs.removeFirst();
    for (QString& spec : specs)
        spec = spec.trimmed();
    return specs;
}

std::optional<CTheme> themeOfKey(const QString& key)
{
    if (key.trimmed().isEmpty())
        return std::nullopt;
    // Building the collection reads and sorts the resources, so one serves the whole search.
    const CStyleSheets sheets;
    for (const QString& group : groups(themeIndex().trimmed()))
        for (const QString& spec : variants(group))
            for (const auto& sheet : sheets.NewEnum()) {
                CTheme theme;
                theme.Create(spec, sheet->Name());
                // The first match wins, in index order and then by style-sheet name.
                if (theme.HasKey(key))
                    return theme;
            }
    return std::nullopt;
}

QString writeArchive(const QString& fileName)
{
    const QString folder = GFileSystem::TempDir();
    if (folder.isEmpty())
        raiseError(76, QStringLiteral("GThemeDocs.writeArchive"), QStringLiteral("Path not found"));
    QString name = fileName;
    // chopped(4) takes off the extension, so the name must end in a dot and three letters:
    // "themes.rar" becomes "themes", the GUID and ".rar". Callers need the returned path, as the
    // name may differ from the one they gave.
    if (QFileInfo::exists(folder + name))
        name = name.chopped(4) + GUtil::GetGUID() + QStringLiteral(".rar");
    CResourceStream stream;
    stream.Create(581, QStringLiteral("THEMES"));
    if (!stream.dumpToFile(folder + name, false))
        raiseError(75, QStringLiteral("GThemeDocs.writeArchive"), QStringLiteral("Path/File access error"));
    return folder + name;
}

// Lookarounds test the neighbours and only the blank itself is matched, so one pass handles
// chained figures: in "42 mil km" the first blank follows a digit and the second follows "mil",
// and both are replaced.
QString keepNumbersWithUnits(const QString& text)
{
    // Symbols of units a career log holds, and the words that are part of a
    // figure ("2,4 millones", "3 mil", a unit after them too: "42 mil km"); a
    // unit is a whole word, so "3 horas", "2 meses" and "4 grupos" are left alone.
    static const QRegularExpression blank(QStringLiteral(
        "(?<=\\d|\\bmil|\\bmillón|\\bmillones|\\bmillardo|\\bmillardos) "
        "(?=(?:%|‰|€|\\$|£|°C|ºC|°|h|min|km/h|km²|km|m²|m³|m|cm|mm|kg|g|mg|t|l|ml|"
        "kW|kWh|MW|MWh|W|V|GB|MB|TB|GHz|MHz|mil|millón|millones|millardo|millardos)(?![\\p{L}\\p{N}]))"));
    if (!text.contains(QLatin1Char(' ')))
        return text;
    QString out = text;
    return out.replace(blank, QString(QChar(0x00A0)));
}

// Works only while the closing bracket is still coded, hence in runFormat and not after
// cleanContents. Just one word may stand between number and bracket: "(3 horas semanales)" keeps
// its blanks.
QString keepNumbersInBrackets(const QString& text)
{
    // A number with the word that closes a bracket after it ("(240 horas)"): the
    // person's bracket, which the markup holds coded.
    static const QRegularExpression blank(QStringLiteral("(?<=\\d) (?=\\p{L}+\\x{13})"));
    if (!text.contains(QLatin1Char(' ')))
        return text;
    QString out = text;
    return out.replace(blank, QString(QChar(0x00A0)));
}

namespace {

QStringList wholeTexts(CVelmIsisDB& db, int shelf)
{
    // The person's name as the themes write it, and the towns of the log.
    const QString spec = QStringLiteral(
        "v10^n, ' ', v10^a, ' ', v10^s, '|', (v14^v, '|'), (v14^p, '|'), (v63^l, '|')");
    QStringList out;
    // The spec sets "|" between the values, so each piece is one text. From "San Sebastián|Irun|"
    // only the first is kept, as "Irun" has no blank or slash to break at.
    for (const QString& piece : db.format(spec, shelf, true, crlfBlank).split(QLatin1Char('|'))) {
        const QString text = piece.simplified();
        // Only what a line could break inside.
        if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('/')))
            if (!out.contains(text))
                out.append(text);
    }
    return out;
}

} // namespace

QString runFormat(CVelmIsisDB& db, const QString& format, int shelf)
{
    const auto pieces = CString(format).Parse(QStringLiteral("{}"));
    return keepNumbersInBrackets(keepNumbersWithUnits(db.formatBigSpec(*pieces, shelf, false, crlfPar)));
}

void parseFormat(CVelmIsisDB& db, CRtfDriver& driver, const QString& format, int shelf)
{
    // Stored in the driver because cleanContents gets neither the database nor the shelf to work
    // them out again.
    driver.setWholeTexts(wholeTexts(db, shelf));
    driver.ParseFromMemmory(runFormat(db, format, shelf));
}

QString cleanContents(CRtfDriver& driver)
{
    // Read from the inside out: characters are decoded, then punctuation is cleaned, and lines are
    // fitted last, since fitting measures the text and searches the RTF for it as it will finally
    // stand.
    return GThemeLines::fitLines(
        GPersonalInfo::removeDoublePunctuation(GRtfSpec::decodeEvilChars(driver.Contents())), driver.wholeTexts());
}

} // namespace GThemeDocs
