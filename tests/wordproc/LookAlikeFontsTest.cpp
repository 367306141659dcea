#include "model/documents/CRtfDriver.h"
#include "model/documents/CRtfGrpFontTable.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/wordproc/WpFonts.h"
#include "wordproc/TxButtonBar.h"
#include "wordproc/WpDialogs.h"
#include "wordproc/TxTextControl.h"

#include "ArchiveMember.h"
#include "ProgramOutput.h"
#include "WhenModalShows.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QListWidget>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <map>

// Each style sheet keeps its typeface on a desktop without the fonts it names:
// the page, the print copy and the PDF draw each font with its own free stand-in,
// while the RTF and Word copies, the font window and the font box keep the name.

namespace {

struct Face {
    const char* named;    // as the style sheets' font table names it
    const char* drawn;    // the family drawn in its place here
    const char* pdfNames; // the names of its faces in a PDF
};

// The twelve typefaces of the style sheets.
const Face kFaces[] = {
    {"Arial", "Liberation Sans", "LiberationSans(-Bold|-Italic|-BoldItalic)?"},
    {"Book Antiqua", "TeX Gyre Pagella", "TeXGyrePagella-(Regular|Bold|Italic|BoldItalic)"},
    {"Bookman Old Style", "TeX Gyre Bonum", "TeXGyreBonum-(Regular|Bold|Italic|BoldItalic)"},
    {"Courier New", "Liberation Mono", "LiberationMono(-Bold|-Italic|-BoldItalic)?"},
    {"Garamond", "Gentium Plus", "GentiumPlus(-Regular|-Bold|-Italic|-BoldItalic)?"},
    {"Georgia", "PT Serif", "PTSerif-(Regular|Bold|Italic|BoldItalic)"},
    {"Lucida Sans", "Open Sans", "OpenSans(-Bold|-Italic|-BoldItalic)?"},
    {"Tahoma", "DejaVu Sans Condensed", "DejaVuSansCondensed(-Bold|-Oblique|-BoldOblique)?"},
    {"Times New Roman", "Liberation Serif", "LiberationSerif(-Bold|-Italic|-BoldItalic)?"},
    {"Trebuchet MS", "PT Sans", "PTSans-(Regular|Bold|Italic|BoldItalic)"},
    {"Verdana", "DejaVu Sans", "DejaVuSans(-Bold|-Oblique|-BoldOblique)?"},
    {"Century Gothic", "TeX Gyre Adventor", "TeXGyreAdventor-(Regular|Bold|Italic|BoldItalic)"},
};

const Face* faceOf(const QString& named)
{
    for (const Face& f : kFaces)
        if (named == QLatin1String(f.named))
            return &f;
    return nullptr;
}

bool standInsInstalled()
{
    for (const Face& f : kFaces)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(f.drawn)))
            return false;
    return true;
}

// The font names of the fixed font table by number ("\f11" → "Verdana").
std::map<int, QString> fontTable()
{
    std::map<int, QString> table;
    static const QRegularExpression entry(QStringLiteral("\\{\\\\f(\\d+)\\\\f\\w+\\\\fcharset\\d+\\\\fprq\\d+ ([^;]+);\\}"));
    for (const auto& m : entry.globalMatch(CRtfGrpFontTable().Contents()))
        table[m.captured(1).toInt()] = m.captured(2);
    return table;
}

// The fonts a style sheet's paragraph styles name.
QSet<QString> sheetFonts(const CStyleSheet& sheet)
{
    const std::map<int, QString> table = fontTable();
    QSet<QString> fonts;
    static const QRegularExpression format(QStringLiteral("format:[^;]*\\\\f(\\d+)\\\\"));
    for (const auto& m : format.globalMatch(sheet.Contents())) {
        const auto it = table.find(m.captured(1).toInt());
        if (it != table.end())
            fonts.insert(it->second);
    }
    return fonts;
}

// A short résumé in the sheet's styles: the name and a heading in the heading
// font, the text in the body font.
QString resumeIn(const CStyleSheet& sheet)
{
    CRtfDriver driver;
    driver.setErroneousInput(true);
    driver.LoadStyleSheetFromMemmory(sheet.Contents());
    QStringList markup{QStringLiteral("(doc"), QStringLiteral("(r"), QStringLiteral("(c")};
    const std::pair<const char*, const char*> paragraphs[] = {
        {"name", "Begoña Ibáñez-Urquijo"},
        {"h1", "Formación académica"},
        {"body", "Coordinación de almacén y flota: 2,4 millones de km al año."},
    };
    for (const auto& [style, text] : paragraphs)
        markup << QStringLiteral("(p") << QStringLiteral("(ps=%1)").arg(QLatin1String(style))
               << QStringLiteral("(pt=%1)").arg(QString::fromUtf8(text)) << QStringLiteral("p)");
    markup << QStringLiteral("c)") << QStringLiteral("r)") << QStringLiteral("doc)");
    driver.ParseFromMemmory(markup.join(QLatin1Char('\n')));
    return driver.Contents();
}

// The faces a PDF embeds, without their subset tags: "ABCDEF+PTSans-Bold" → "PTSans-Bold".
QStringList pdfFaces(const QString& pdffonts)
{
    QStringList faces;
    const QStringList lines = pdffonts.split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty())
            faces.append(name.mid(name.indexOf(QLatin1Char('+')) + 1));
    }
    return faces;
}

// The mark a letter has under the baseline (a cedilla, a comma below), drawn
// into a small square at whatever its size, for comparing shapes.
QImage markBelow(const QRawFont& face, QChar letter)
{
    const QPainterPath glyph = face.pathForGlyph(face.glyphIndexesForString(QString(letter)).value(0));
    QPainterPath below;
    below.addRect(QRectF(-10 * face.pixelSize(), 0.05 * face.pixelSize(), 20 * face.pixelSize(), face.pixelSize()));
    const QPainterPath mark = glyph.intersected(below);
    QImage square(32, 32, QImage::Format_Grayscale8);
    square.fill(0);
    const QRectF box = mark.boundingRect();
    if (box.isEmpty())
        return square;
    QPainter painter(&square);
    painter.scale(32 / box.width(), 32 / box.height());
    painter.translate(-box.topLeft());
    painter.fillPath(mark, Qt::white);
    return square;
}

// How much of two marks' ink is shared: 1 for the same shape.
double sameInk(const QImage& a, const QImage& b)
{
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool p = qGray(a.pixel(x, y)) > 127, q = qGray(b.pixel(x, y)) > 127;
            both += p && q;
            either += p || q;
        }
    return either ? double(both) / either : 1.0;
}

} // namespace

// A Romanian, Hungarian, Polish or Czech name is drawn by the stand-in itself,
// in every style: each letter from its own face (not another font's), ș and ț
// with a comma below, not a cedilla drawn apart, and a hyphen shorter than a
// dash, in a hyphenated name or a web address.
TEST(LookAlikeFonts, EachStandInDrawsCentralEuropeanNamesItself)
{
    if (!standInsInstalled())
        GTEST_SKIP() << "the stand-ins of scripts/install-deps are not installed";
    static const QString letters = QStringLiteral("ȘșȚțăőłžĂŐŁŽ-");
    const std::pair<QChar, QChar> commaAndCedilla[] = {
        {QChar(0x0218), QChar(0x015E)}, {QChar(0x0219), QChar(0x015F)},
        {QChar(0x021A), QChar(0x0162)}, {QChar(0x021B), QChar(0x0163)},
    };
    for (const Face& f : kFaces)
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                SCOPED_TRACE(std::string(f.drawn) + (bold ? " bold" : "") + (italic ? " italic" : ""));
                QFont font(QString::fromLatin1(f.drawn));
                font.setBold(bold);
                font.setItalic(italic);
                font.setPixelSize(200);
                ASSERT_EQ(QFontInfo(font).family(), QString::fromLatin1(f.drawn));
                const QRawFont face = QRawFont::fromFont(font);
                for (const QChar c : letters)
                    EXPECT_NE(face.glyphIndexesForString(QString(c)).value(0), 0u) << QString(c).toStdString() << " is not in the face";
                for (const auto& [comma, cedilla] : commaAndCedilla) {
                    const QImage mark = markBelow(face, comma);
                    QImage none(32, 32, QImage::Format_Grayscale8);
                    none.fill(0);
                    EXPECT_LT(sameInk(mark, none), 1.0) << QString(comma).toStdString() << " has no mark below";
                    EXPECT_LT(sameInk(mark, markBelow(face, cedilla)), 0.88)
                        << QString(comma).toStdString() << " is drawn with the cedilla of " << QString(cedilla).toStdString();
                }
                // Ink, not advance: a monospaced face gives every character one width.
                const QList<quint32> dashes = face.glyphIndexesForString(QStringLiteral("-\u2013"));
                const qreal hyphen = face.pathForGlyph(dashes.value(0)).boundingRect().width();
                const qreal enDash = face.pathForGlyph(dashes.value(1)).boundingRect().width();
                EXPECT_GT(hyphen, 0);
                EXPECT_LT(hyphen, 0.85 * enDash) << "the hyphen is as wide as a dash";
            }
}

// The table: every typeface the sheets name resolves, plain and bold, to its
// stand-in in the program's table, and the twelve stay twelve apart.
TEST(LookAlikeFonts, EachTypefaceOfTheSheetsHasItsOwnStandIn)
{
    if (!standInsInstalled())
        GTEST_SKIP() << "the stand-ins of scripts/install-deps are not installed";
    WpFonts::install();
    QSet<QString> drawn;
    for (const Face& f : kFaces) {
        SCOPED_TRACE(f.named);
        const QString named = QString::fromLatin1(f.named);
        if (QFontDatabase::hasFamily(named))
            continue;   // installed under its own name: drawn as itself
        bool listed = false;
        for (const WpFonts::Substitute& s : WpFonts::substitutes())
            listed = listed || (named == QLatin1String(s.family) && QLatin1String(s.replacement) == QLatin1String(f.drawn));
        EXPECT_TRUE(listed) << "not in the program's table";
        // Each face writes Spanish whole, not with letters of another font.
        static const QString spanish = QStringLiteral("áéíóúüñÁÉÍÓÚÜÑ¿¡ºª€–—“”«»·•");
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                QFont font(named);
                font.setBold(bold);
                font.setItalic(italic);
                const QFontInfo info(font);
                EXPECT_EQ(info.family(), QString::fromLatin1(f.drawn)) << bold << italic;
                EXPECT_EQ(info.bold(), bold);
                const QRawFont face = QRawFont::fromFont(font);
                for (const QChar c : spanish)
                    EXPECT_TRUE(face.supportsCharacter(c)) << QString(c).toStdString() << " bold " << bold << " italic " << italic;
            }
        drawn.insert(QFontInfo(QFont(named)).family());
    }
    EXPECT_EQ(drawn.size(), qsizetype(std::size(kFaces)));
}

// Every style sheet: its page draws its fonts' stand-ins, its PDF embeds them
// and no other font, and its RTF and Word copies keep the names.
TEST(LookAlikeFonts, EveryStyleSheetDrawsItsStandInsAndKeepsItsNames)
{
    if (!standInsInstalled())
        GTEST_SKIP() << "the stand-ins of scripts/install-deps are not installed";
    const CStyleSheets sheets;
    ASSERT_EQ(sheets.Count(), 33);
    QTemporaryDir dir;
    int lookAlikes = 0;
    for (int i = 1; i <= sheets.Count(); ++i) {
        const auto sheet = sheets.Item(i);
        SCOPED_TRACE(sheet->Name().toStdString());
        const QSet<QString> fonts = sheetFonts(*sheet);
        ASSERT_FALSE(fonts.isEmpty());
        QStringList expected;
        for (const QString& named : fonts) {
            const Face* face = faceOf(named);
            ASSERT_TRUE(face) << named.toStdString() << " is not one of the twelve typefaces";
            expected.append(QString::fromLatin1(face->pdfNames));
        }
        const QRegularExpression expectedFace(QStringLiteral("^(%1)$").arg(expected.join(QLatin1Char('|'))));
        bool sheetHasLookAlike = false;
        for (const WpFonts::Substitute& s : WpFonts::substitutes())
            sheetHasLookAlike = sheetHasLookAlike || (!s.sameMetrics && fonts.contains(QLatin1String(s.family)));
        lookAlikes += sheetHasLookAlike;

        TxTextControl control;
        control.load(resumeIn(*sheet), ETextFormat::Rtf, false);
        // The page: each paragraph is drawn in the stand-in of the font it names.
        for (QTextBlock block = control.document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().isEmpty())
                continue;
            const QTextCharFormat format = block.begin().fragment().charFormat();
            const QString named = format.fontFamilies().toStringList().value(0);
            const Face* face = faceOf(named);
            ASSERT_TRUE(face) << named.toStdString();
            EXPECT_EQ(QFontInfo(format.font()).family(), QString::fromLatin1(face->drawn)) << block.text().toStdString();
        }
        // The PDF, laid out as the print copy is.
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(i));
        ASSERT_TRUE(control.saveToFile(pdf, ETextFormat::Pdf));
        const QString listing = ProgramOutput::of(QStringLiteral("pdffonts"), {pdf});
        if (listing.isEmpty())
            GTEST_SKIP() << "pdffonts is not installed";
        const QStringList faces = pdfFaces(listing);
        for (const QString& face : faces)
            EXPECT_TRUE(expectedFace.match(face).hasMatch()) << face.toStdString() << " in\n" << listing.toStdString();
        for (const QString& pattern : expected)
            EXPECT_TRUE(faces.indexOf(QRegularExpression(QStringLiteral("^(%1)$").arg(pattern))) >= 0)
                << pattern.toStdString() << " missing in\n" << listing.toStdString();
        // The copies for other programs name the fonts as the sheet does.
        const QString rtf = control.saveText(ETextFormat::Rtf);
        const QString docxPath = dir.filePath(QStringLiteral("%1.docx").arg(i));
        ASSERT_TRUE(control.saveToFile(docxPath, ETextFormat::Word));
        const QString document = QString::fromUtf8(archiveMember(docxPath, QStringLiteral("word/document.xml")));
        for (const QString& named : fonts) {
            EXPECT_TRUE(rtf.contains(QLatin1Char(' ') + named + QLatin1Char(';'))) << named.toStdString();
            EXPECT_TRUE(document.contains(QStringLiteral("w:ascii=\"%1\"").arg(named))) << named.toStdString();
            const QString drawn = QString::fromLatin1(faceOf(named)->drawn);
            EXPECT_FALSE(rtf.contains(drawn + QLatin1Char(';'))) << drawn.toStdString();
            EXPECT_FALSE(document.contains(QLatin1Char('"') + drawn + QLatin1Char('"'))) << drawn.toStdString();
        }
    }
    EXPECT_EQ(lookAlikes, 17);   // the sheets that fell to DejaVu before
}

// The font window and the toolbar's font box name the text's font, not the one
// drawn in its place; kept, the name stays, and the window offers the stand-in's
// styles and sizes for it.
TEST(LookAlikeFonts, TheFontWindowAndBoxNameTheDocumentsFont)
{
    if (!standInsInstalled())
        GTEST_SKIP() << "the stand-ins of scripts/install-deps are not installed";
    for (const char* family : {"Verdana", "Tahoma", "Georgia", "Garamond"}) {
        SCOPED_TRACE(family);
        const QString named = QString::fromLatin1(family);
        const QString drawn = QString::fromLatin1(faceOf(named)->drawn);
        TxTextControl control;
        control.load(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 %1;}}\\f0\\fs22 Texto\\par}").arg(named), ETextFormat::Rtf, false);
        TxButtonBar bar;
        bar.bind(&control);
        control.setSelStart(1);
        const auto* box = bar.findChild<QComboBox*>(QStringLiteral("font"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->currentText(), named);

        control.setSelStart(0);
        control.setSelLength(5);
        QString listed, boxed, sampled, styled;
        TestSupport::whenModalShows([&](QDialog* dialog) {
            auto* families = dialog->findChild<QListWidget*>(QStringLiteral("families"));
            auto* styles = dialog->findChild<QListWidget*>(QStringLiteral("styles"));
            auto* size = dialog->findChild<QLineEdit*>(QStringLiteral("size"));
            auto* sample = dialog->findChild<QLineEdit*>(QStringLiteral("sample"));
            ASSERT_TRUE(families && styles && size && sample);
            listed = families->currentItem()->text();
            boxed = dialog->findChild<QLineEdit*>(QStringLiteral("family"))->text();
            sampled = QFontInfo(sample->font()).family();
            EXPECT_EQ(size->text(), QStringLiteral("11"));
            // Another family, then the text's own again: the stand-in's styles come back.
            QListWidgetItem* own = families->currentItem();
            families->setCurrentRow(families->row(own) == 0 ? 1 : 0);
            families->setCurrentItem(own);
            for (int row = 0; row < styles->count(); ++row)
                styled += styles->item(row)->text() + QLatin1Char('|');
            size->setText(QStringLiteral("14"));
            dialog->accept();
        });
        control.fontDialog();
        EXPECT_EQ(listed, named);
        EXPECT_EQ(boxed, named);
        EXPECT_EQ(sampled, drawn);
        // The stand-in's styles, named in Spanish.
        EXPECT_EQ(styled.count(QLatin1Char('|')), QFontDatabase::styles(drawn).size());
        EXPECT_TRUE(styled.startsWith(QStringLiteral("Normal|")) || styled.contains(QStringLiteral("|Normal|")))
            << styled.toStdString();
        for (const char* english : {"Regular", "Book", "Bold", "Italic", "Oblique"})
            EXPECT_FALSE(styled.contains(QLatin1String(english))) << styled.toStdString();
        control.setSelStart(2);
        EXPECT_EQ(control.fontName(), named);
        EXPECT_EQ(control.fontSize(), 14);
    }
}

TEST(LookAlikeFonts, TheFontWindowNamesStylesInSpanish)
{
    const struct { const char* face; const char* shown; } cases[] = {
        {"Regular", "Normal"}, {"Book", "Normal"}, {"Roman", "Normal"},
        {"Bold", "Negrita"}, {"Italic", "Cursiva"}, {"Oblique", "Cursiva"},
        {"Bold Italic", "Negrita cursiva"}, {"Bold Oblique", "Negrita cursiva"}, {"Italic Bold", "Negrita cursiva"},
        {"Book Oblique", "Cursiva"}, {"Condensed Bold", "Estrecha negrita"}, {"SemiBold", "Seminegrita"},
        {"ExtraLight", "Extrafina"}, {"Light Italic", "Fina cursiva"}, {"Black", "Negra"}, {"Medium", "Media"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WpDialogs::spanishStyleName(QString::fromLatin1(c.face)), QString::fromUtf8(c.shown)) << c.face;
}
