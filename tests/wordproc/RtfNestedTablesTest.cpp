// A table inside a table's cell, as a person inserts one in a résumé entry
// (the résumé is one big table): kept through RTF and every export.
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "wordproc/TxTextControl.h"

#include "ArchiveMember.h"
#include "ReaderCache.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

// The document's structure as it shows, one line a paragraph, table or cell,
// indented by depth: rows, columns, widths, indent and gap of each table (in
// twips, as the writers give them), each cell's place and spans, each
// paragraph's text. Qt shows no empty paragraph right after a table.
void describe(QTextFrame::iterator it, const WpDocument::PageSetup& page, const QString& indent, QStringList& out)
{
    bool afterTable = false;
    for (; !it.atEnd(); ++it) {
        if (!it.currentFrame() && afterTable && it.currentBlock().length() <= 1) {
            afterTable = false;
            continue;
        }
        afterTable = qobject_cast<QTextTable*>(it.currentFrame()) != nullptr;
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            const WpDocument::TableTwips t = WpDocument::tableTwips(table, page);
            QStringList widths;
            for (const int w : t.widths)
                widths << QString::number(w);
            out << indent + QStringLiteral("table %1x%2 [%3] indent %4 gap %5")
                                .arg(table->rows()).arg(table->columns()).arg(widths.join(QLatin1Char(' ')))
                                .arg(t.indent).arg(t.gap);
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    if (cell.row() != r || cell.column() != c)
                        continue;
                    out << indent + QStringLiteral(" cell %1,%2 %3x%4").arg(r).arg(c).arg(cell.rowSpan()).arg(cell.columnSpan());
                    describe(cell.begin(), page, indent + QStringLiteral("  "), out);
                }
        } else if (!it.currentFrame()) {
            out << indent + QStringLiteral("p ") + it.currentBlock().text();
        }
    }
}

QStringList describe(TxTextControl& control)
{
    QStringList out;
    describe(control.document()->rootFrame()->begin(), control.page(), QString(), out);
    return out;
}

QTextTable* tableAt(QTextDocument* doc, const QString& text)
{
    return QTextCursor(doc->find(text)).currentTable();
}

void typeIn(QTextTable* table, int row, int column, const QString& text)
{
    QTextCursor c = table->cellAt(row, column).firstCursorPosition();
    c.insertText(text);
}

// An entry of a résumé: its dates and its text side by side.
const char* entryRtf =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418"
    "\\trowd\\trgaph70\\trkeep\\cellx1800\\cellx8504"
    "\\pard\\intbl\\f0\\fs18 2019\\cell\\pard\\intbl\\f0\\fs20{\\b Jefa de ventas}\\cell\\row"
    "\\pard\\par}";

// Inserts a 2 x 2 table as "Insertar > Tabla" does, at the position
// `where` gives in the entry's cell, and types in it.
QTextTable* insertTable(TxTextControl& control, const std::function<void(QTextCursor&)>& where,
                        const QStringList& text = {QStringLiteral("Zona"), QStringLiteral("Año"),
                                                   QStringLiteral("Sur"), QStringLiteral("2020")})
{
    QTextCursor c = control.textCursor();
    where(c);
    control.setTextCursor(c);
    const int at = c.position();
    if (!control.tableInsert(2, 2, -1))
        return nullptr;
    QTextCursor inside(control.document());
    inside.setPosition(at + 1);
    QTextTable* table = inside.currentTable();
    for (int k = 0; k < 4 && k < text.size(); ++k)
        typeIn(table, k / 2, k % 2, text[k]);
    return table;
}

void atEndOf(QTextDocument* doc, const QString& text, QTextCursor& c)
{
    c = doc->find(text);
    c.clearSelection();
}

struct Built {
    const char* name;
    std::function<void(TxTextControl&)> build;
};

const Built builtCases[] = {
    {"a table alone in the entry's cell",
     [](TxTextControl& control) {
         insertTable(control, [&](QTextCursor& c) {
             c = QTextCursor(tableAt(control.document(), QStringLiteral("2019"))->cellAt(0, 1).firstCursorPosition());
             c.movePosition(QTextCursor::EndOfBlock);
             c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
             c.removeSelectedText();
         });
     }},
    {"a table after the entry's text",
     [](TxTextControl& control) {
         insertTable(control, [&](QTextCursor& c) { atEndOf(control.document(), QStringLiteral("Jefa de ventas"), c); });
     }},
    {"a table with text after it in its cell",
     [](TxTextControl& control) {
         QTextTable* inner = insertTable(
             control, [&](QTextCursor& c) { atEndOf(control.document(), QStringLiteral("Jefa de ventas"), c); });
         QTextCursor after = inner->lastCursorPosition();
         after.movePosition(QTextCursor::NextBlock);
         after.insertText(QStringLiteral("Responsable de zona."));
         after.insertBlock();
         after.insertText(QStringLiteral("Con equipo propio."));
     }},
    {"a table amid the entry's text",
     [](TxTextControl& control) {
         QTextCursor c = control.document()->find(QStringLiteral("Jefa de ventas"));
         c.clearSelection();
         c.insertBlock();
         c.insertText(QStringLiteral("Abrí tres mercados."));
         insertTable(control, [&](QTextCursor& at) { atEndOf(control.document(), QStringLiteral("Jefa de ventas"), at); });
     }},
    {"many columns narrower than their gaps, beside the entry",
     [](TxTextControl& control) {
         QTextCursor c;
         atEndOf(control.document(), QStringLiteral("2019"), c);
         control.setTextCursor(c);
         control.tableInsert(1, 12, -1);
         QTextTable* narrow = control.textCursor().currentTable();
         for (int k = 0; k < 12; ++k)
             typeIn(narrow, 0, k, QString::number(k + 1));
     }},
    {"two levels deep",
     [](TxTextControl& control) {
         QTextTable* inner = insertTable(
             control, [&](QTextCursor& c) { atEndOf(control.document(), QStringLiteral("Jefa de ventas"), c); });
         insertTable(control, [&](QTextCursor& c) { c = inner->cellAt(1, 1).lastCursorPosition(); },
                     {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")});
     }},
    {"a merge field in a nested cell",
     [](TxTextControl& control) {
         QTextTable* inner = insertTable(
             control, [&](QTextCursor& c) { atEndOf(control.document(), QStringLiteral("Jefa de ventas"), c); });
         QTextCursor c = inner->cellAt(1, 0).lastCursorPosition();
         QTextCharFormat field = c.charFormat();
         field.setProperty(WpDocument::FieldIdProperty, 7);
         field.setProperty(WpDocument::FieldDataProperty, QStringLiteral("4e6f6d627265"));
         field.setProperty(WpDocument::FieldMarkedProperty, true);
         c.insertText(QStringLiteral(" Empresa"), field);
     }},
};

} // namespace

TEST(RtfNestedTables, ATableInACellSurvivesWriteAndRead)
{
    for (const Built& b : builtCases) {
        TxTextControl first;
        ASSERT_TRUE(first.load(QString::fromLatin1(entryRtf), ETextFormat::Rtf, false)) << b.name;
        b.build(first);
        const QStringList before = describe(first);
        ASSERT_GE(before.filter(QStringLiteral("  table ")).size(), 1) << b.name;

        const QString written = first.saveText(ETextFormat::Rtf);
        for (const char* word : {"\\itap2", "\\nestcell", "{\\*\\nesttableprops\\trowd", "\\nestrow}"})
            EXPECT_TRUE(written.contains(QLatin1String(word))) << b.name << ": " << word;
        TxTextControl second;
        ASSERT_TRUE(second.load(written, ETextFormat::Rtf, false)) << b.name;
        EXPECT_EQ(describe(second), before) << b.name << "\n" << written.toStdString();
        // Written again, the same: nothing grows or moves on each save.
        EXPECT_EQ(second.saveText(ETextFormat::Rtf), written) << b.name;

        const QList<WpDocument::Field> fields = WpDocument::fields(first.document());
        const QList<WpDocument::Field> kept = WpDocument::fields(second.document());
        ASSERT_EQ(kept.size(), fields.size()) << b.name;
        for (qsizetype k = 0; k < fields.size(); ++k) {
            EXPECT_EQ(kept[k].id, fields[k].id) << b.name;
            EXPECT_EQ(kept[k].data, fields[k].data) << b.name;
            EXPECT_EQ(kept[k].marked, fields[k].marked) << b.name;
            EXPECT_EQ(WpDocument::fieldText(second.document(), kept[k].id),
                      WpDocument::fieldText(first.document(), fields[k].id)) << b.name;
        }
    }
}

namespace {

// The structure without widths: other programs measure in their own ways.
QStringList shapeOf(TxTextControl& control)
{
    QStringList lines = describe(control);
    static const QRegularExpression geometry(QStringLiteral(" \\[.*$"));
    for (QString& line : lines)
        line.remove(geometry);
    return lines;
}

// As Word writes a table in a cell: each nested cell's paragraph marked with
// its depth, the nested row's definition after its cells, and paragraph marks
// for readers that know no nesting.
const char* wordRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
    "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418\r\n"
    "\\trowd\\irow0\\irowband0\\ts11\\trgaph108\\trleft-108\\cellx1800\\cellx8504\r\n"
    "\\pard\\plain\\ql\\intbl\\itap1 2019\\cell\r\n"
    "\\pard\\plain\\ql\\intbl\\itap1 {\\b Jefa de ventas}\\par\r\n"
    "\\pard\\plain\\ql\\intbl\\itap2 {Zona}{\\nestcell{\\nonesttables\\par }}\r\n"
    "\\pard\\plain\\ql\\intbl\\itap2 {A\\'f1o}{\\nestcell{\\nonesttables\\par }}\r\n"
    "\\pard\\plain\\ql\\intbl\\itap2 {\\*\\nesttableprops\\trowd\\irow0\\irowband0\\ts11\\trgaph108\\trleft-108"
    "\\clvertalt\\cellx2052\\clvertalt\\cellx4212\\nestrow}{\\nonesttables\\par }\r\n"
    "\\pard\\plain\\ql\\intbl\\itap2 {Sur}{\\nestcell{\\nonesttables\\par }}\r\n"
    "\\pard\\plain\\ql\\intbl\\itap2 {2020}{\\nestcell{\\nonesttables\\par }}\r\n"
    "\\pard\\plain\\ql\\intbl\\itap2 {\\*\\nesttableprops\\trowd\\irow1\\irowband1\\lastrow\\ts11\\trgaph108\\trleft-108"
    "\\clvertalt\\cellx2052\\clvertalt\\cellx4212\\nestrow}{\\nonesttables\\par }\r\n"
    "\\pard\\plain\\ql\\intbl\\itap1 \\cell\r\n"
    "\\pard\\plain\\ql\\intbl\\itap1 {\\trowd\\irow0\\irowband0\\lastrow\\ts11\\trgaph108\\trleft-108\\cellx1800\\cellx8504\\row}\r\n"
    "\\pard\\plain\\ql Fin\\par}";

// The entry's cell as both programs write it: the entry's title and the
// table in its cell, as `table` describes it.
QStringList entryCell(const QString& table)
{
    return {QStringLiteral(" cell 0,1 1x1"), QStringLiteral("  p Jefa de ventas"), table,
            QStringLiteral("   cell 0,0 1x1"), QStringLiteral("    p Zona"), QStringLiteral("   cell 0,1 1x1"),
            QStringLiteral("    p Año"), QStringLiteral("   cell 1,0 1x1"), QStringLiteral("    p Sur"),
            QStringLiteral("   cell 1,1 1x1"), QStringLiteral("    p 2020")};
}

} // namespace

TEST(RtfNestedTables, ReadsTablesInCellsAsWordAndLibreOfficeWriteThem)
{
    TxTextControl word;
    ASSERT_TRUE(word.load(QString::fromLatin1(wordRtf), ETextFormat::Rtf, false));
    const QStringList fromWord = QStringList{QStringLiteral("p "), QStringLiteral("table 1x2 [1908 6704] indent 0 gap 108"),
                                             QStringLiteral(" cell 0,0 1x1"), QStringLiteral("  p 2019")}
        + entryCell(QStringLiteral("  table 2x2 [2160 2160] indent 0 gap 108")) + QStringList{QStringLiteral("p Fin")};
    EXPECT_EQ(describe(word), fromWord);

    // LibreOffice's own RTF of a résumé with tables in its cells: one after
    // the entry's text with a table two deep in it, one first in its cell.
    TxTextControl libre;
    ASSERT_TRUE(libre.loadBytes(TestFiles::read(QStringLiteral(BM_TEST_DATA_DIR "/libreoffice-nested.rtf")),
                                ETextFormat::Rtf, false));
    const QStringList fromLibreOffice = QStringList{QStringLiteral("p "), QStringLiteral("table 2x2"),
                                                    QStringLiteral(" cell 0,0 1x1"), QStringLiteral("  p 2019")}
        + entryCell(QStringLiteral("  table 2x2")) + QStringList{
            QStringLiteral("    table 1x2"),
            QStringLiteral("     cell 0,0 1x1"),
            QStringLiteral("      p Q1"),
            QStringLiteral("     cell 0,1 1x1"),
            QStringLiteral("      p Q2"),
            QStringLiteral("  p Responsable de zona."),
            QStringLiteral(" cell 1,0 1x1"),
            QStringLiteral("  p 2015"),
            QStringLiteral(" cell 1,1 1x1"),
            QStringLiteral("  p "),
            QStringLiteral("  table 1x2"),
            QStringLiteral("   cell 0,0 1x1"),
            QStringLiteral("    p Primero"),
            QStringLiteral("   cell 0,1 1x1"),
            QStringLiteral("    p Segundo"),
            QStringLiteral("  p Vendedora"),
        };
    EXPECT_EQ(shapeOf(libre), fromLibreOffice);
}

// A blank line a document keeps under a table in a cell shows in the editor
// (where the paragraph right after a table does not) and stays on each save.
TEST(RtfNestedTables, ABlankLineUnderATableInACellStays)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\trowd\\trgaph70\\cellx1800\\cellx8504\\pard\\intbl 2019\\cell"
        "\\pard\\intbl\\itap2 Zona\\nestcell\\pard\\intbl\\itap2 A\\'f1o\\nestcell"
        "{\\*\\nesttableprops\\trowd\\trgaph70\\cellx3282\\cellx6564\\nestrow}{\\nonesttables\\par}"
        "\\pard\\intbl\\par\\pard\\intbl Sigue.\\cell\\row\\pard\\par}");
    TxTextControl first;
    ASSERT_TRUE(first.load(rtf, ETextFormat::Rtf, false));
    const QStringList shown = describe(first);
    const qsizetype sigue = shown.indexOf(QStringLiteral("  p Sigue."));
    ASSERT_GT(sigue, 0) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown.at(sigue - 1), QStringLiteral("  p ")) << shown.join(QLatin1Char('\n')).toStdString();
    const QString written = first.saveText(ETextFormat::Rtf);
    TxTextControl second;
    ASSERT_TRUE(second.load(written, ETextFormat::Rtf, false));
    EXPECT_EQ(describe(second), shown);
    EXPECT_EQ(second.saveText(ETextFormat::Rtf), written);
}

// Damaged or odd nesting from outside: read without a crash or a hang, every
// word kept, tables no deeper than the reader nests them, and what is read
// is written and read again the same.
TEST(RtfNestedTables, OddNestingIsReadWithItsTextAndWrittenBackAlike)
{
    QString deep = QStringLiteral("{\\rtf1\\trowd\\cellx8000\\pard\\intbl ");
    for (int depth = 2; depth <= 40; ++depth)
        deep += QStringLiteral("\\pard\\intbl\\itap%1 n%1\\par ").arg(depth);
    for (int depth = 40; depth >= 2; --depth)
        deep += QStringLiteral("\\pard\\intbl\\itap%1 \\nestcell{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}")
                    .arg(depth);
    deep += QStringLiteral("\\pard\\intbl fin\\cell\\row}");
    struct Case { const char* name; QString rtf; QStringList words; };
    const Case cases[] = {
        {"nesting forty deep", deep, {QStringLiteral("n2"), QStringLiteral("n9"), QStringLiteral("n40"), QStringLiteral("fin")}},
        {"a depth far beyond any",
         QStringLiteral("{\\rtf1\\trowd\\cellx5000\\pard\\intbl\\itap2000000000 hondo\\nestcell"
                        "{\\*\\nesttableprops\\trowd\\cellx4000\\nestrow}\\pard\\intbl fuera\\cell\\row}"),
         {QStringLiteral("hondo"), QStringLiteral("fuera")}},
        {"a negative depth",
         QStringLiteral("{\\rtf1\\pard\\itap-5 nada\\par\\pard\\intbl\\itap-1 algo\\cell\\row}"),
         {QStringLiteral("nada"), QStringLiteral("algo")}},
        {"nested rows with no cells",
         QStringLiteral("{\\rtf1\\pard\\intbl\\itap2\\nestrow\\nestrow{\\*\\nesttableprops\\nestrow}\\pard uno\\par}"),
         {QStringLiteral("uno")}},
        {"nested cells never ended by a row",
         QStringLiteral("{\\rtf1\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell"
                        "\\pard\\intbl\\itap2 b\\nestcell c\\nestcell\\pard\\intbl d\\cell\\row\\pard e\\par}"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}},
        {"a jump from a cell to three deep",
         QStringLiteral("{\\rtf1\\trowd\\cellx6000\\pard\\intbl\\itap3 tres\\nestcell"
                        "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}\\pard\\intbl\\itap1 uno\\cell\\row}"),
         {QStringLiteral("tres"), QStringLiteral("uno")}},
        {"back out of a nested cell to the text",
         QStringLiteral("{\\rtf1\\trowd\\cellx6000\\pard\\intbl\\itap2 dentro\\nestcell\\pard\\itap0 fuera\\par}"),
         {QStringLiteral("dentro"), QStringLiteral("fuera")}},
        {"a nested cell outside any table",
         QStringLiteral("{\\rtf1\\pard suelta\\nestcell otra\\par}"),
         {QStringLiteral("suelta"), QStringLiteral("otra")}},
        {"a row ended while a nested one is open",
         QStringLiteral("{\\rtf1\\trowd\\cellx6000\\pard\\intbl\\itap2 x\\nestcell y\\row\\pard z\\par}"),
         {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
        {"the text ends inside a nested cell",
         QStringLiteral("{\\rtf1\\trowd\\cellx6000\\pard\\intbl\\itap2 Zona\\nestcell A"),
         {QStringLiteral("Zona"), QStringLiteral("A")}},
        {"nested row properties outside a group of their own",
         QStringLiteral("{\\rtf1\\cell\\nestcell\\nesttableprops\\cellx6563\\nestrow\\nestcell\\trowd uno.\\par}"),
         {QStringLiteral("uno.")}},
        {"nested row properties in the text",
         QStringLiteral("{\\rtf1{\\*\\nesttableprops\\trowd\\cellx100\\clvmgf\\cellx200\\nestrow}\\pard texto\\par}"),
         {QStringLiteral("texto")}},
    };
    for (const Case& c : cases) {
        TxTextControl first;
        ASSERT_TRUE(first.load(c.rtf, ETextFormat::Rtf, false)) << c.name;
        const QString text = first.document()->toPlainText();
        for (const QString& w : c.words)
            EXPECT_TRUE(text.contains(w)) << c.name << ": " << w.toStdString() << " in\n" << text.toStdString();
        int deepest = 0;
        for (const QString& line : describe(first))
            if (line.trimmed().startsWith(QLatin1String("table")))
                deepest = std::max(deepest, int(line.indexOf(QLatin1String("table"))) / 2 + 1);
        EXPECT_LE(deepest, 4) << c.name;
        TxTextControl second;
        ASSERT_TRUE(second.load(first.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false)) << c.name;
        EXPECT_EQ(describe(second), describe(first)) << c.name;
    }
}

namespace {

QByteArray documentXml(const QByteArray& docx)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cv.docx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(docx) != docx.size())
        return QByteArray();
    file.close();
    return archiveMember(path, QStringLiteral("word/document.xml"));
}

bool matches(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text).hasMatch();
}

} // namespace

// After "Guardar" (the document written and read again), every copy holds
// the table in the entry's cell as a table: Word's as read by another
// program, the PDF drawn in columns, the web page as a table in a cell, the
// text with one cell a line as the résumé's own cells.
TEST(NestedTableExports, EveryCopyKeepsTheTableInTheCell)
{
    TxTextControl built;
    ASSERT_TRUE(built.load(QString::fromLatin1(entryRtf), ETextFormat::Rtf, false));
    builtCases[1].build(built);
    TxTextControl saved;
    ASSERT_TRUE(saved.load(built.saveText(ETextFormat::Rtf), ETextFormat::Rtf, false));

    const QString text = QString::fromUtf8(saved.save(ETextFormat::Ansi, false));
    EXPECT_TRUE(text.contains(QStringLiteral("2019\r\nJefa de ventas\r\nZona\r\nAño\r\nSur\r\n2020"))) << text.toStdString();

    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("cv.html"));
    ASSERT_TRUE(saved.saveToFile(page, ETextFormat::Html));
    const QString html = QString::fromUtf8(TestFiles::read(page));
    EXPECT_TRUE(matches(html, QStringLiteral("<td[^>]*>\\s*<p[^>]*><span[^>]*>Jefa de ventas</span></p>\\s*<table.*"
                                             "<col style=\"width:164.1pt\"><col style=\"width:164.1pt\">.*"
                                             "<tr>\\s*<td[^>]*>\\s*<p[^>]*>Zona</p>\\s*</td>\\s*"
                                             "<td[^>]*>\\s*<p[^>]*>Año</p>\\s*</td>\\s*</tr>")))
        << html.toStdString();

    // Word's cells hold no empty paragraph the editor does not show (before a
    // table first in its cell, after one amid the cell's text), and every
    // cell ends with a paragraph, as Word requires.
    for (const Built& b : builtCases) {
        TxTextControl control;
        ASSERT_TRUE(control.load(QString::fromLatin1(entryRtf), ETextFormat::Rtf, false));
        b.build(control);
        const QString xml = QString::fromUtf8(documentXml(control.save(ETextFormat::Word, false)));
        ASSERT_FALSE(xml.isEmpty()) << b.name;
        EXPECT_FALSE(matches(xml, QStringLiteral("(?<!</w:p>|<w:p/>)</w:tc>"))) << b.name << "\n" << xml.toStdString();
        EXPECT_FALSE(xml.contains(QStringLiteral("</w:tbl><w:p/><w:p>"))) << b.name << "\n" << xml.toStdString();
        if (QLatin1String(b.name) == QLatin1String("a table alone in the entry's cell"))
            EXPECT_TRUE(xml.contains(QStringLiteral("</w:tcPr><w:tbl>"))) << xml.toStdString();
        if (QLatin1String(b.name) == QLatin1String("a table amid the entry's text")) {
            EXPECT_TRUE(matches(xml, QStringLiteral("</w:tbl><w:p>(?:(?!</w:p>).)*Abrí tres mercados."))) << xml.toStdString();
            EXPECT_TRUE(matches(control.saveText(ETextFormat::Rtf),
                                QStringLiteral("\\\\nestrow\\}\\{\\\\nonesttables\\\\par\\}\\s*\\\\pard[^\\r\\n]*Abr\\\\'ed tres")))
                << control.saveText(ETextFormat::Rtf).toStdString();
        }
    }

    const std::optional<QByteArray> read = ReaderCache::read(
        QStringLiteral("pandoc"), {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"), QStringLiteral("html")},
        saved.save(ETextFormat::Word, false));
    const std::optional<QByteArray> pdf = ReaderCache::read(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")},
        saved.save(ETextFormat::Pdf, false));
    if (!read || !pdf)
        GTEST_SKIP() << "pandoc or pdftotext is not installed";
    const QString word = QString::fromUtf8(*read);
    EXPECT_TRUE(matches(word, QStringLiteral("<td><p><strong>Jefa de ventas</strong></p>\\s*<table>.*"
                                             "<td>Zona</td>\\s*<td>Año</td>.*<td>Sur</td>\\s*<td>2020</td>.*</table></td>")))
        << word.toStdString();
    const QStringList lines = QString::fromUtf8(*pdf).split(QLatin1Char('\n'));
    EXPECT_TRUE(matches(lines.filter(QStringLiteral("Zona")).join(QLatin1Char('\n')), QStringLiteral("Zona +Año")))
        << pdf->toStdString();
    EXPECT_TRUE(matches(lines.filter(QStringLiteral("Sur")).join(QLatin1Char('\n')), QStringLiteral("Sur +2020")))
        << pdf->toStdString();
}
