/*
 * Checks the theme index, the style sheets and the theme archive built in as resources, together
 * with the classes that read them. The index is cut into groups of variant lines, and
 * CTheme::Create turns a line into a theme with a name, an orientation, two file names and a key.
 * Style sheets are read in two ways, by the small reader stylesOf and by CRtfDoc. The last tests
 * tie the resources together: the sheets must define the styles that the .pft formats use, and the
 * archive must hold the files that the index names, so these have to change together.
 */
#include "core/GCodePage.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/CTheme.h"
#include "model/documents/GThemeDocs.h"
#include "services/CRarArchive.h"
#include "core/CResourceStream.h"
#include "core/GString.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// The index is stored in the ANSI code page and needs fromAnsi, unlike the style sheets below,
// which are read as UTF-8.
QString themeIndex()
{
    return GCodePage::fromAnsi(GString::rcBytes(580, QStringLiteral("THEMES")));
}

// Splits at any of the characters and drops the pieces blank after trimming.
QStringList pieces(const QString& text, const QString& separators)
{
    // Opening and closing characters are treated alike and nesting is not followed. The pieces
    // that stay keep their outer blanks, which matters to callers that look at fixed positions in
    // them.
    QStringList out;
    QString current;
    for (QChar c : text) {
        if (separators.contains(c)) {
            out.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The text behind the last separator has no separator to close it, so it is added here.
    out.append(current);
    out.removeIf([](const QString& p) { return p.trimmed().isEmpty(); });
    return out;
}

// Each group is a name followed by its variants in parentheses. Splitting at the square brackets
// gives the groups, splitting at the parentheses gives the name and the variant lines.
std::vector<QStringList> variantSpecs()
{
    std::vector<QStringList> groups;
    for (const QString& group : pieces(themeIndex().trimmed(), QStringLiteral("[]"))) {
        QStringList specs = pieces(group, QStringLiteral("()"));
        // The first piece is the theme's name in front of the first parenthesis, not a variant.
        specs.removeFirst();
        groups.push_back(specs);
    }
    return groups;
}

// The exact size and the counts pin the index: an edit that adds or drops a byte fails here and
// needs the number updated. 66 groups of three variants give 198 themes, and as many different
// hashes show that no two share a key.
TEST(ThemeIndex, HoldsSixtySixThemesInThreeVariantsAsFixed)
{
    const QByteArray bytes = GString::rcBytes(580, QStringLiteral("THEMES"));
    EXPECT_EQ(bytes.size(), 30449);
    EXPECT_TRUE(bytes.startsWith("\n\n\n [  Anagrama condensado con fechas destacadas\n"));
    EXPECT_FALSE(bytes.contains('\r'));
    const auto groups = variantSpecs();
    ASSERT_EQ(groups.size(), 66u);
    QSet<QString> hashes;
    int themes = 0;
    for (const QStringList& specs : groups) {
        // Has to be an ASSERT, since the lines below index the three variants directly.
        ASSERT_EQ(specs.size(), 3);
        // Position 0 is the blank after the parenthesis, so the letter is at 1. The order in each
        // group is achievements, normal, skill headings, which makes index 1 the normal variant
        // used further down.
        EXPECT_EQ(specs[0].at(1), QLatin1Char('a'));
        EXPECT_EQ(specs[1].at(1), QLatin1Char('n'));
        EXPECT_EQ(specs[2].at(1), QLatin1Char('s'));
        for (const QString& spec : specs) {
            CTheme theme;
            theme.Create(spec, QStringLiteral("Acero"));
            hashes.insert(theme.Hash());
            EXPECT_TRUE(theme.CoverFilename().endsWith(QStringLiteral("_cover.pft"))) << spec.toStdString();
            ++themes;
        }
    }
    EXPECT_EQ(themes, 198);
    EXPECT_EQ(hashes.size(), 198);
    CTheme first;
    first.Create(groups[0][1], QString());
    EXPECT_EQ(first.Name(), QStringLiteral("Anagrama condensado con fechas destacadas"));
    // The groups count from 0, so the twenty-seventh is at 26.
    CTheme twentySeventh;
    twentySeventh.Create(groups[26][1], QString());
    EXPECT_EQ(twentySeventh.Name(), QStringLiteral("Centrado expandido con perfil encajonado"));
}

// Names shown to a person carry no doubled blanks; a key stored while some
// names held them still names its variant.
TEST(ThemeIndex, NamesHaveNoDoubledBlanksAndOlderKeysStillFindTheirTheme)
{
    int checked = 0;
    for (const QStringList& specs : variantSpecs())
        for (const QString& spec : specs) {
            CTheme theme;
            theme.Create(spec, QStringLiteral("Acero"));
            EXPECT_FALSE(theme.Name().contains(QStringLiteral("  "))) << theme.Name().toStdString();
            EXPECT_FALSE(theme.CoverFilename().contains(QStringLiteral("  "))) << spec.toStdString();
            ++checked;
        }
    // Without this count the loops would also pass on an index from which nothing was read.
    EXPECT_EQ(checked, 198);
    EXPECT_FALSE(themeIndex().contains(QStringLiteral("  con"))) << "the index names no theme with doubled blanks";
    EXPECT_FALSE(themeIndex().contains(QStringLiteral("otros estilo"))) << "one style, one agreement";

    // Index 2 is the skill headings variant, whose number in the key is 2.
    CTheme highlighted;
    highlighted.Create(variantSpecs()[0][2], QStringLiteral("Acero"));
    struct Case { const char* key; bool found; };
    // A key is the résumé file name, the orientation's number and the style sheet's name, joined
    // without separators. Doubled blanks are tolerated, but another number, another sheet or an
    // empty key does not match.
    const Case cases[] = {
        {"Anagrama condensado con fechas destacadas_skill_headings_cv.pft2Acero", true},
        {"Anagrama condensado  con fechas destacadas_skill_headings_cv.pft2Acero", true},
        {"Anagrama condensado  con fechas destacadas_skill_headings_cv.pft1Acero", false},
        {"Anagrama condensado con fechas destacadas_skill_headings_cv.pft2Arcilla", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(highlighted.HasKey(QString::fromUtf8(c.key)), c.found) << c.key;
}

// A dispatch's stored key finds its variant and style sheet among all of them,
// whatever variants the gallery offers now; a key of no theme finds none.
TEST(ThemeIndex, AStoredKeyFindsItsVariantAndStyleSheet)
{
    // A null hash means that no theme is expected. Where one is found, its hash has the present
    // spelling, not that of the stored key: doubled blanks are gone and "otros estilo" has become
    // "otro estilo".
    struct Case { const char* key; const char* hash; };
    const Case cases[] = {
        {"Anagrama condensado con fechas destacadas_normal_cv.pft0Acero",
         "Anagrama condensado con fechas destacadas_normal_cv.pft0Acero"},
        {"Anagrama condensado  con fechas destacadas_skill_headings_cv.pft2Acero",
         "Anagrama condensado con fechas destacadas_skill_headings_cv.pft2Acero"},
        {"Anagrama condensado con fechas destacadas_normal_cv.pft0Ningún estilo", nullptr},
        {"Cruz expandido con perfil encajonado y otros estilo de fechas al margen_achievements_cv.pft1Acero",
         "Cruz expandido con perfil encajonado y otro estilo de fechas al margen_achievements_cv.pft1Acero"},
        {"Barra condensado  con perfil encajonado y otros estilo de fechas al margen_normal_cv.pft0Acero",
         "Barra condensado con perfil encajonado y otro estilo de fechas al margen_normal_cv.pft0Acero"},
        {"27n541", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<CTheme> theme = GThemeDocs::themeOfKey(QString::fromUtf8(c.key));
        EXPECT_EQ(theme.has_value(), c.hash != nullptr) << c.key;
        // The check above does not stop the test, so both sides are tested again before they are
        // read.
        if (theme && c.hash)
            EXPECT_EQ(theme->Hash(), QString::fromUtf8(c.hash));
    }
}

// The letter picks the orientation, and the name is the part of the file name before its suffix.
// An unknown letter counts as toNormal but has an empty orientation name, which is how the two can
// be told apart.
TEST(Theme, CreateReadsTheVariantLine)
{
    struct Case {
        const char* spec;
        EThemeOrientation orientation;
        const char* orientationName;
    };
    const Case cases[] = {
        {R"( n "Cruz expandido_normal_cv.pft" "Cruz expandido_cover.pft" )", toNormal, "Cronológico"},
        {R"( a "Cruz expandido_achievements_cv.pft" "Cruz expandido_cover.pft" )", toAchievements, "Logros"},
        {R"( s "Cruz expandido_skill_headings_cv.pft" "Cruz expandido_cover.pft" )", toSkillHeadings,
         "Funcional (Habilidades)"},
        {R"( x "Cruz expandido_normal_cv.pft" "Cruz expandido_cover.pft" )", toNormal, ""},
    };
    for (const Case& c : cases) {
        CTheme theme;
        theme.Create(QString::fromUtf8(c.spec), QStringLiteral("Plano"));
        EXPECT_EQ(theme.Orientation(), c.orientation) << c.spec;
        EXPECT_EQ(theme.OrientationName(), QString::fromUtf8(c.orientationName)) << c.spec;
        EXPECT_EQ(theme.Name(), QStringLiteral("Cruz expandido")) << c.spec;
        EXPECT_EQ(theme.CoverFilename(), QStringLiteral("Cruz expandido_cover.pft")) << c.spec;
    }
    CTheme theme;
    theme.Create(QString::fromUtf8(cases[0].spec), QStringLiteral("Plano"));
    // The file name, then 0 for toNormal, then the style sheet.
    EXPECT_EQ(theme.Hash(), QStringLiteral("Cruz expandido_normal_cv.pft0Plano"));
}

// Without quotes there are no file names to take, so Create reports and leaves them empty, yet the
// style sheet is kept.
TEST(Theme, SpecWithoutQuotesKeepsOnlyTheStyleSheetAndIsReported)
{
    TestSupport::ReportRecorder reports;
    CTheme theme;
    theme.Create(QStringLiteral(" n Cruz "), QStringLiteral("Plano"));
    EXPECT_EQ(theme.StyleSheet(), QStringLiteral("Plano"));
    EXPECT_TRUE(theme.ResumeFilename().isEmpty());
    EXPECT_TRUE(reports.hasReport(QStringLiteral("CTheme"), QStringLiteral("Create")));
    // This call is what makes the second report, so it has to come before the check for it.
    EXPECT_TRUE(theme.Name().isEmpty());
    EXPECT_TRUE(reports.hasReport(QStringLiteral("CTheme"), QStringLiteral("Name")));
}

// Positions count from 1. A position or name that does not exist gives null without a report,
// unlike the row and cell collections of the RTF document, which report both.
TEST(StyleSheets, HoldsTheThirtyThreeSheetsInNameOrder)
{
    TestSupport::ReportRecorder reports;
    CStyleSheets sheets;
    ASSERT_EQ(sheets.Count(), 33);
    EXPECT_EQ(sheets.Item(1)->Name(), QStringLiteral("Acero"));
    EXPECT_EQ(sheets.Item(2)->Name(), QStringLiteral("Acero Blanco y Negro"));
    EXPECT_EQ(sheets.Item(23)->Name(), QStringLiteral("Hórreo"));
    EXPECT_EQ(sheets.Item(33)->Name(), QStringLiteral("Underwood Girls"));
    EXPECT_EQ(sheets.Item(QStringLiteral("Modernista"))->Contents(),
              QString::fromUtf8(GString::rcBytes(518, QStringLiteral("RTFSS"))));
    EXPECT_EQ(sheets.Item(34), nullptr);
    EXPECT_EQ(sheets.Item(0), nullptr);
    EXPECT_EQ(sheets.Item(QStringLiteral("Nada")), nullptr);
    EXPECT_TRUE(reports.reports().empty());
    // Each sheet begins with its own name as a heading, so a resource listed under the wrong name
    // is noticed.
    for (int i = 1; i <= 33; ++i)
        EXPECT_TRUE(sheets.Item(i)->Contents().startsWith(QStringLiteral("\t\t") + sheets.Item(i)->Name() + "\n"));
}

// The style names a sheet defines: paragraph, character and cell styles.
struct Styles {
    QSet<QString> paragraph, character, cell;
    QStringList colours; // every colour named: \cf numbers and cell colours
};

// A reader of its own, so the sheets can be checked without the parser of CRtfDoc. It takes each
// block in braces, splits it at the semicolons and each entry at its first colon. Values are put
// in lower case, because style names are looked up without regard to case.
Styles stylesOf(const QString& sheet)
{
    Styles styles;
    static const QRegularExpression block(QStringLiteral("\\{([^}]*)\\}"));
    static const QRegularExpression cf(QStringLiteral("\\\\cf(\\d+)"));
    for (const auto& m : block.globalMatch(sheet)) {
        QString names, def, format;
        for (const QString& entry : m.captured(1).split(QLatin1Char(';'))) {
            const QString key = entry.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString value = entry.section(QLatin1Char(':'), 1).trimmed().toLower();
            if (key == QLatin1String("name"))
                names = value;
            else if (key == QLatin1String("style-def"))
                def = value;
            else if (key == QLatin1String("format"))
                format = value;
        }
        // Whatever is neither s nor cs counts as a cell style, even a block without a style-def
        // entry.
        QSet<QString>& set = def == QLatin1String("s") ? styles.paragraph
            : def == QLatin1String("cs")               ? styles.character
                                                       : styles.cell;
        // One block can define several styles, with their names separated by commas.
        for (const QString& name : names.split(QLatin1Char(',')))
            set.insert(name.trimmed());
        // A cell style's whole format is a colour name, while the other kinds name colours by
        // number inside their codes. \cf52 is stored as cf52, so both forms fit in one list.
        if (def == QLatin1String("cell"))
            styles.colours.append(format);
        for (const auto& c : cf.globalMatch(format))
            styles.colours.append(QStringLiteral("cf") + c.captured(1));
    }
    return styles;
}

// The fragments are compared with their tabs and line breaks, so even a change of layout inside
// these blocks fails.
TEST(StyleSheets, ReproduceTheFixedFragments)
{
    const QString acero = QString::fromUtf8(GString::rcBytes(541, QStringLiteral("RTFSS")));
    EXPECT_TRUE(acero.contains(QStringLiteral("title\n{\n\tname: title;\n\tstyle-def: s;\n"
                                              "\tformat: \\f10\\fs20\\cf52\\b\\ql;\n"
                                              "\tbased-on: default;\n\tnext: default;\n}")));
    const Styles s = stylesOf(acero);
    EXPECT_TRUE(s.character.contains(QStringLiteral("null_style")));
    EXPECT_TRUE(acero.contains(QStringLiteral("name: light;\n\tstyle-def: cell;\n\tformat: sky-blue;")));
    EXPECT_TRUE(acero.contains(QStringLiteral("name: dark;\n\tstyle-def: cell;\n\tformat: steel-blue;")));
    const QString arcilla = QString::fromUtf8(GString::rcBytes(531, QStringLiteral("RTFSS")));
    EXPECT_TRUE(arcilla.contains(QStringLiteral("name: highlight;\n\tstyle-def: cell;\n\tformat: red-brick;")));
}

TEST(StyleSheets, EverySheetLoadsWithoutAReportAndAnswersTheWorkedExample)
{
    TestSupport::ReportRecorder reports;
    CStyleSheets sheets;
    // Each sheet gets a new document, so a style missing from one cannot be answered by the sheet
    // loaded before it.
    for (const auto& sheet : sheets.NewEnum()) {
        CRtfDoc doc;
        doc.LoadStyleSheetFromMemmory(sheet->Contents());
        EXPECT_TRUE(doc.StyleSheetOk()) << sheet->Name().toStdString();
        // An unknown character style gives an empty text, so finding \fs and \b shows that the
        // sheet really defines both styles.
        EXPECT_TRUE(doc.GetCharacterStyle(QStringLiteral("null_style")).contains(QStringLiteral("\\fs")))
            << sheet->Name().toStdString();
        EXPECT_TRUE(doc.GetCharacterStyle(QStringLiteral("em")).contains(QStringLiteral("\\b")))
            << sheet->Name().toStdString();
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.reports().empty()) << reports.reports().front().description.toStdString();
    CRtfDoc acero;
    acero.LoadStyleSheetFromMemmory(sheets.Item(QStringLiteral("Acero"))->Contents());
    EXPECT_EQ(acero.GetParagraphStyle(QStringLiteral("title")), QStringLiteral("\\s102\\f10\\fs20\\cf52\\b\\ql "));
    // No sheet has to define this name; the answer is the default paragraph style under \s0.
    EXPECT_EQ(acero.GetParagraphStyle(QStringLiteral("nada")), QStringLiteral("\\s0\\f10\\fs20\\ql "));
    // The seventh character style; the writer numbers character styles after the paragraph styles.
    const QString em = acero.GetCharacterStyle(QStringLiteral("em"));
    EXPECT_TRUE(em.startsWith(QStringLiteral("\\cs")) && em.endsWith(QStringLiteral("\\f10\\fs20\\b "))) << em.toStdString();
    EXPECT_EQ(acero.getCellStyleBackColor(QStringLiteral("light")), 34);
    EXPECT_EQ(acero.getCellStyleBackColor(QStringLiteral("dark")), 52);
    CRtfDoc arcilla;
    arcilla.LoadStyleSheetFromMemmory(sheets.Item(QStringLiteral("Arcilla"))->Contents());
    EXPECT_EQ(arcilla.getCellStyleBackColor(QStringLiteral("highlight")), 57);
}

// The check goes by the colours' names and positions, not by their values. If the colour table is
// reordered or a sheet uses a further grey, this set has to follow.
TEST(StyleSheets, BlackAndWhiteSheetsAreGreyscale)
{
    // Colour positions and names whose red, green and blue are equal.
    const QSet<QString> greys = {QStringLiteral("cf3"), QStringLiteral("cf9"), QStringLiteral("cf17"),
                                 QStringLiteral("cf32"), QStringLiteral("cf36"), QStringLiteral("cf42"),
                                 QStringLiteral("black"), QStringLiteral("dark-gray"),
                                 QStringLiteral("gray"), QStringLiteral("silver"),
                                 QStringLiteral("white"), QStringLiteral("dark-silver"),
                                 QStringLiteral("none")};
    CStyleSheets sheets;
    int twins = 0;
    for (const auto& sheet : sheets.NewEnum()) {
        if (!sheet->Name().endsWith(QStringLiteral("Blanco y Negro")))
            continue;
        ++twins;
        for (const QString& colour : stylesOf(sheet->Contents()).colours)
            EXPECT_TRUE(greys.contains(colour)) << sheet->Name().toStdString() << ": " << colour.toStdString();
    }
    // Counts the sheets that were compared, so a change in the ending of their names cannot leave
    // the loop with nothing to check.
    EXPECT_EQ(twins, 13);
}

TEST(StyleSheets, EverySheetDefinesEveryStyleTheFormatsUse)
{
    static const QRegularExpression ps(QStringLiteral("\\(ps=([^)]+)\\)"));
    // In the formats cs names a cell style, while in a style sheet the same letters mean a
    // character style. Character styles appear in the formats as runs such as <em=...>, which the
    // next expression finds.
    static const QRegularExpression cs(QStringLiteral("\\(cs=([^)]+)\\)"));
    static const QRegularExpression run(QStringLiteral("<([A-Za-z_][A-Za-z_ ]*)="));
    Styles used;
    // The formats are read from the source tree, not from the archive resource, so the test needs
    // the sources at the path set when it was built.
    QDir dir(QStringLiteral(BM_SOURCE_DIR "/resources/themes"));
    for (const QString& name : dir.entryList({QStringLiteral("*.pft")})) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& m : ps.globalMatch(text))
            used.paragraph.insert(m.captured(1).toLower());
        for (const auto& m : cs.globalMatch(text))
            used.cell.insert(m.captured(1).toLower());
        for (const auto& m : run.globalMatch(text))
            used.character.insert(m.captured(1).toLower());
    }
    // If the folder were missing or held no formats, the sets would be empty and the loops below
    // would pass; this check fails in that case.
    EXPECT_TRUE(used.character.contains(QStringLiteral("null_style")));
    CStyleSheets sheets;
    for (const auto& sheet : sheets.NewEnum()) {
        const Styles defined = stylesOf(sheet->Contents());
        for (const QString& n : used.paragraph)
            EXPECT_TRUE(defined.paragraph.contains(n)) << sheet->Name().toStdString() << " " << n.toStdString();
        for (const QString& n : used.character)
            EXPECT_TRUE(defined.character.contains(n)) << sheet->Name().toStdString() << " " << n.toStdString();
        for (const QString& n : used.cell)
            EXPECT_TRUE(defined.cell.contains(n)) << sheet->Name().toStdString() << " " << n.toStdString();
    }
}

// Names are gathered in a set, so the cover shared by the three variants of a theme counts once:
// 66 themes with three résumé files and one cover make 264.
TEST(ThemeArchive, HoldsExactlyTheFilesTheIndexNames)
{
    QSet<QString> named;
    for (const QStringList& specs : variantSpecs()) {
        for (const QString& spec : specs) {
            CTheme theme;
            theme.Create(spec, QString());
            named.insert(theme.ResumeFilename());
            named.insert(theme.CoverFilename());
        }
    }
    ASSERT_EQ(named.size(), 264);
    QTemporaryDir folder;
    const QString rar = folder.filePath(QStringLiteral("pfts.rar"));
    CResourceStream stream;
    stream.Create(581, QStringLiteral("THEMES"));
    // The archive class opens a file by its path, so the resource is first written to a temporary
    // folder, which is deleted at the end of the test.
    ASSERT_TRUE(stream.dumpToFile(rar, false));
    CRarArchive archive;
    archive.Create(rar, false);
    // If the archive cannot be listed, the empty list takes its place and the comparison fails.
    const QStringList members = archive.Files().value_or(QStringList());
    // Equality of the sets works both ways: a file missing from the archive fails, and so does one
    // that the index does not name.
    EXPECT_EQ(QSet<QString>(members.begin(), members.end()), named);
}

} // namespace
