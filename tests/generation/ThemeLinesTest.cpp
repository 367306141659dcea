/*
 * Checks how GThemeLines finds the stretches of a text that must stay on one line, and how it
 * rewrites an RTF document so that they do. The first two tests call wholeSpans on plain strings.
 * The others put a text into a one-cell document with cellRtf, pass it through fitLines and look
 * at the RTF that comes back, either as it stands or read again by RtfReader into printed lines,
 * plain text or HTML. Each helper builds its own QTextDocument, so no state passes from one case
 * to the next.
 */
#include "model/documents/GThemeLines.h"
#include "model/wordproc/HtmlWriter.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/WpDocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace ThemeLinesTest {

// Cuts the spans out of the text by start and length, so that a failed comparison shows words
// instead of offsets. The order wholeSpans gives is kept, and the lists compared with it depend on
// that order.
QStringList spanTexts(const QString& text)
{
    QStringList out;
    for (const GThemeLines::Span& s : GThemeLines::wholeSpans(text))
        out.append(text.mid(s.start, s.length));
    return out;
}

TEST(ThemeLines, WholeSpansAreAddressesPhonesAndHyphenatedNames)
{
    struct Case {
        const char* text;
        QStringList spans;
    };
    // The expected spans also fix where each one ends: the full stop after a web address, the
    // brackets round it and the comma after it stay outside. In "Centralita (943 000 771), Ext:
    // 2045" the bracket and comma part the number from its extension, which gives two spans. The
    // cases with an empty list guard against taking too much: dates, ranges, postcodes, codes such
    // as "S7-1500" and hyphenated words in lower case.
    const Case cases[] = {
        {"Móvil: 688 000 914 · Trabajo: 943 000 771 ext. 2045 · itziar@empresa-del-sector.example.com",
         {"688 000 914", "943 000 771 ext. 2045", "itziar@empresa-del-sector.example.com"}},
        {"Web: https://perfil-profesional.example.com/itziar-arrizabalaga.",
         {"https://perfil-profesional.example.com/itziar-arrizabalaga"}},
        {"(www.example.com/a-b), y más", {"www.example.com/a-b"}},
        {"+34 943 000 771", {"+34 943 000 771"}},
        {"Fijo: 943 000 771 Ext. 20, 943 000 772 extensión 310",
         {"943 000 771 Ext. 20", "943 000 772 extensión 310"}},
        {"943\u00A0000\u00A0771\u00A0ext.\u00A0310", {"943\u00A0000\u00A0771\u00A0ext.\u00A0310"}},
        {"Itziar Arrizabalaga-Etxeberria", {"Arrizabalaga-Etxeberria"}},
        {"20012 Donostia-San Sebastián, Gipuzkoa", {"Donostia-San"}},
        {"IES Usandizaga-Peñaflorida-Amara", {"Usandizaga-Peñaflorida-Amara"}},
        {"josu.otegi-iturralde@example.com", {"josu.otegi-iturralde@example.com"}},
        {"+34 943-000-771 · (943) 000 771 · 943.000.771 Ext: 2045 · 943 000 772 x2045",
         {"+34 943-000-771", "(943) 000 771", "943.000.771 Ext: 2045", "943 000 772 x2045"}},
        {"Centralita (943 000 771), Ext: 2045", {"943 000 771", "Ext: 2045"}},
        {"Fecha de nacimiento: 19/05/1980 · Nacionalidad: Española", {}},
        {"de 28 mil a 42 mil km, del 91 % al 97 %, 2019 – 2023", {}},
        {"económico-financiero, S7-1500, CEIT-IK4, inglés-español", {}},
        {"Paseo de Francia 14, 5.º D, 20012", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spanTexts(QString::fromUtf8(c.text)), c.spans) << c.text;
}

TEST(ThemeLines, GivenTextsStandWholeInAnyCaseAsWholeWords)
{
    const QStringList name{QStringLiteral("María Inmaculada Valdeavellano Fernández-Zubizarreta")};
    struct Case {
        const char* text;
        QStringList spans;
    };
    // The second case differs from the given name only in its capitals, and the span must keep the
    // line's own spelling. The third holds the name letter for letter, but its last word goes on
    // with an "s", so the name must not be found there.
    const Case cases[] = {
        {"María Inmaculada Valdeavellano Fernández-Zubizarreta", name},
        {"MARÍA INMACULADA VALDEAVELLANO FERNÁNDEZ-ZUBIZARRETA · Madrid",
         {"MARÍA INMACULADA VALDEAVELLANO FERNÁNDEZ-ZUBIZARRETA"}},
        {"Ana María Inmaculada Valdeavellano Fernández-Zubizarretas", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList spans;
        // Without the given name, the hyphenated surname alone would be a span, as
        // "Arrizabalaga-Etxeberria" is in the test above. That is why the check below wants the
        // full name as the first span.
        for (const GThemeLines::Span& s : GThemeLines::wholeSpans(text, name))
            spans.append(text.mid(s.start, s.length));
        // A text that is no whole word of the line leaves the patterns theirs.
        if (c.spans.isEmpty())
            EXPECT_FALSE(spans.contains(name.first(), Qt::CaseInsensitive)) << c.text;
        else
            EXPECT_EQ(spans.first(), c.spans.first()) << c.text;
    }
}

// A document of one table cell `twips` wide holding one paragraph of `text`
// in DejaVu Sans at `halfPoints`.
QString cellRtf(const QString& text, int twips, int halfPoints)
{
    // The cell width is in twips, twentieths of a point, and the size in half-points: 5200 and 18
    // give a cell 260 points wide with 9-point text. The text goes in unescaped, so callers write
    // accented letters as RTF escapes such as \'f3. It is also the last argument filled in, so a
    // percent sign followed by a digit in it could not be taken for a placeholder.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}"
                          "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418\r\n"
                          "\\trowd\\cellx%1\r\n\\pard\\plain\\intbl\\f0\\fs%2 %3\\cell\\row\r\n}")
        .arg(twips)
        .arg(halfPoints)
        .arg(text);
}

// The lines of the document's paragraphs as its print copy breaks them.
QStringList printedLines(const QString& rtf)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    const RtfReader::Result read = RtfReader::insert(rtf, cursor);
    // The lines are read from the copy's layouts, not from doc, and the page set-up read from the
    // RTF goes with it, because the widths decide where lines break.
    const auto copy = WpDocument::printCopy(&doc, read.page);
    QStringList lines;
    for (QTextBlock b = copy->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            const QString piece = text.mid(line.textStart(), line.textLength());
            // A line's text takes in the blanks at its end and a forced line break. Both are
            // removed, since either would hide a separator from the checks on how a line starts
            // and ends. Lines left empty are dropped, so neighbours in the list are neighbouring
            // lines of text.
            const QString trimmed = QString(piece).remove(QChar::LineSeparator).trimmed();
            if (!trimmed.isEmpty())
                lines.append(trimmed);
        }
    }
    return lines;
}

// The document's text, as a plain-text copy holds it.
QString plainText(const QString& rtf)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RtfReader::insert(rtf, cursor);
    // Line separators come out as newlines here, so a forced break inside an address would split
    // it and a search for the whole address would fail.
    return doc.toPlainText();
}

// The document as a web page.
QString html(const QString& rtf)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    RtfReader::insert(rtf, cursor);
    return HtmlWriter::page(&doc, QStringLiteral("p"), QStringLiteral("%1.png")).html;
}

TEST(ThemeLines, ContactsStandWholeOnLinesNeitherEndingNorStartingWithASeparator)
{
    const QString email = QStringLiteral("nombre.apellido.apellido@empresa-del-sector-example.com");
    const QString phone = QStringLiteral("943 000 771 ext. 2045");
    const QString web = QStringLiteral("https://perfil-profesional.example.com/nombre-apellido-apellido");
    const QString name = QStringLiteral("María Inmaculada Valdeavellano Fernández-Zubizarreta");
    struct Case {
        const char* what;
        QString text;    // as the RTF holds it
        int twips;
        int halfPoints;
        QStringList whole;
        QStringList given = {};   // the texts fitLines is told to keep whole
    };
    // The same contact line is tried at 9000 twips (450 points) and at 5200 (260 points). In the
    // narrower cell the label "Trabajo:" has to stay on the phone's line too. The last two cases
    // pass names that hold plain blanks, which fitLines is told to keep together.
    const Case cases[] = {
        {"a contact line in a wide column", QStringLiteral("M\\'f3vil: 600 000 111 \\'b7 Trabajo: ") + phone
                                                 + QStringLiteral(" \\'b7 ") + email,
         9000, 18, {phone, email}},
        {"a contact line in a sidebar", QStringLiteral("M\\'f3vil: 600 000 111 \\'b7 Trabajo: ") + phone
                                            + QStringLiteral(" \\'b7 ") + email,
         5200, 18, {QStringLiteral("Trabajo: ") + phone, email}},
        {"a web address too wide for its column", web, 6000, 18, {web}},
        {"a double surname in a title", QStringLiteral("Nombre Apellido-Apellido"), 3200, 52,
         {QStringLiteral("Apellido-Apellido")}},
        {"a town in an address", QStringLiteral("Paseo de Francia 14, 5.\\'ba D, 20012 Donostia-San Sebasti\\'e1n"),
         4300, 18, {QStringLiteral("Donostia-San")}},
        {"an e-mail in a sentence", QStringLiteral("Estoy a su disposici\\'f3n en la direcci\\'f3n ") + email,
         5200, 20, {email}},
        {"a long name in a narrow heading", QStringLiteral("Mar\\'eda Inmaculada Valdeavellano Fern\\'e1ndez-Zubizarreta"),
         5000, 36, {name}, {name}},
        {"a town of several words in an address",
         QStringLiteral("Avenida de la Constituci\\'f3n 128, 28703 San Sebasti\\'e1n de los Reyes"), 4300, 18,
         {QStringLiteral("San Sebastián de los Reyes")}, {QStringLiteral("San Sebastián de los Reyes")}},
    };
    for (const Case& c : cases) {
        const QString before = cellRtf(c.text, c.twips, c.halfPoints);
        const QString after = GThemeLines::fitLines(before, c.given);
        const QStringList lines = printedLines(after);
        for (const QString& line : lines) {
            EXPECT_FALSE(line.startsWith(GThemeLines::Separator)) << c.what << ": " << line.toStdString();
            EXPECT_FALSE(line.endsWith(GThemeLines::Separator)) << c.what << ": " << line.toStdString();
        }
        for (const QString& token : c.whole)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                // fitLines may turn blanks into non-breaking ones, while the tokens are written
                // with plain blanks, so the line is brought back to plain blanks before the
                // search.
                return QString(l).replace(QChar::Nbsp, QLatin1Char(' ')).contains(token);
            }))
                << c.what << ": \"" << token.toStdString() << "\" is broken in " << lines.join(u'|').toStdString();
        // The copies hold the same text; a separator at a break is the break.
        const QString text = plainText(after);
        for (const QString& token : c.whole) {
            EXPECT_TRUE(QString(text).replace(QChar::Nbsp, QLatin1Char(' ')).contains(token)) << c.what;
            if (token.contains(QLatin1Char('@')) || token.contains(QLatin1Char('/'))) {
                // Addresses must be found unbroken in the RTF source and in the web page as well,
                // so that nothing inserted to steer the line breaks ends up inside them. Phones
                // are left out of this check because their blanks are rewritten in the RTF.
                EXPECT_TRUE(after.contains(token)) << c.what;
                EXPECT_TRUE(html(after).contains(token)) << c.what;
            }
        }
        // A phone's blanks do not break in a word processor's face either.
        if (c.text.contains(phone))
            EXPECT_TRUE(after.contains(QStringLiteral("943\\~000\\~771\\~ext.\\~2045"))) << c.what;
        // Apart from separators and the kind of blank, the text must be the same before and after.
        // If the separator in "2045 · nombre" stays, removing it leaves two blanks, which
        // simplified() makes one; if a line break took its place, that becomes one blank too. A
        // lost or added letter still shows as a difference.
        EXPECT_EQ(QString(text).replace(QChar::Nbsp, QLatin1Char(' ')).remove(QChar::LineSeparator).remove(GThemeLines::Separator).simplified(),
                  plainText(before).remove(GThemeLines::Separator).simplified())
            << c.what;
    }
}

TEST(ThemeLines, AnAddressTooLongForAnyLineBreaksWhereAReaderJoinsItAtAReadableSize)
{
    struct Case {
        QString text;
        int twips;
        bool atJoins;   // room for a piece up to each "@", "." or "/"
    };
    const Case cases[] = {
        {QStringLiteral("maria.inmaculada.valdeavellano.fernandez-zubizarreta@departamento-de-recursos-humanos.example.com"),
         3600, true},
        {QStringLiteral("https://perfil-profesional.example.com/candidatos/maria-inmaculada-valdeavellano"),
         3600, true},
        // Narrower than "@departamento-de-recursos-humanos": still never after a hyphen.
        {QStringLiteral("maria.inmaculada.valdeavellano.fernandez-zubizarreta@departamento-de-recursos-humanos.example.com"),
         2000, false},
    };
    for (const Case& c : cases) {
        const QString after = GThemeLines::fitLines(cellRtf(QStringLiteral("Correo: ") + c.text, c.twips, 18));
        // The text goes in at 18 half-points, 9 points, and must come out at 14, 7 points. Room
        // still lacking at that size has to come from breaking the address.
        EXPECT_TRUE(after.contains(QStringLiteral("\\fs14 "))) << after.toStdString();
        const QStringList lines = printedLines(after);
        const std::string shown = lines.join(u'|').toStdString();
        ASSERT_GE(lines.size(), 2) << shown;
        // Joining the lines with nothing between them must give the address back exactly, so a
        // hyphen added at a break fails here. Blanks are removed on account of the one after
        // "Correo:", which is lost if the address starts a new line.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QStringLiteral("Correo:") + c.text) << shown;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // A hyphen at a line's end could be read either as part of the address or as a mark of
            // the break.
            EXPECT_FALSE(lines[i - 1].endsWith(QLatin1Char('-'))) << shown;
            if (c.atJoins) {
                // A break may come before "@" or ".", or after "/". The colon allows for the label
                // "Correo:" standing alone on the line above the address.
                EXPECT_TRUE(lines[i].startsWith(QLatin1Char('@')) || lines[i].startsWith(QLatin1Char('.'))
                            || lines[i - 1].endsWith(QLatin1Char('/')) || lines[i - 1].endsWith(QLatin1Char(':')))
                    << shown;
            }
        }
    }
}

// Only a phone's blanks become non-breaking there.
TEST(ThemeLines, ADocumentWhoseLinesBreakWellIsLeftAsItIs)
{
    // Each pair holds a text and what fitLines must make of it in a cell 450 points wide. The
    // whole RTF is compared, so any change of size or added break fails, even one that would not
    // show in print.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("M\\'f3vil: 600 000 111 \\'b7 nombre@example.com"),
         QStringLiteral("M\\'f3vil: 600\\~000\\~111 \\'b7 nombre@example.com")},
        {QStringLiteral("Nombre Apellido-Apellido"), QStringLiteral("Nombre Apellido-Apellido")},
        {QStringLiteral("Texto sin nada \\'b7 especial"), QStringLiteral("Texto sin nada \\'b7 especial")},
    };
    for (const auto& [text, kept] : cases)
        EXPECT_EQ(GThemeLines::fitLines(cellRtf(text, 9000, 18)), cellRtf(kept, 9000, 18)) << text.toStdString();
    // Input that is no RTF document must come back unchanged.
    EXPECT_EQ(GThemeLines::fitLines(QStringLiteral("no es RTF")), QStringLiteral("no es RTF"));
}

} // namespace ThemeLinesTest
