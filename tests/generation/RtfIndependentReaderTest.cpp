// Whole documents built through the model: their RTF is kept as golden files,
// and an independent reader (pandoc) must find every letter of their text.
#include "GenerationTestSupport.h"
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The cell goes at the end of the row, which shares the row's width out evenly again, so widths
// have to be set after the last call for a row. An empty style is not passed on, and the cell
// keeps its initial one.
CRtfTableCell* addCell(CRtfTableRow* row, const QString& style = QString())
{
    CRtfTableCell* cell = row->TableCells().AddTail();
    if (!style.isEmpty())
        cell->setStyle(style);
    return cell;
}

void addParagraph(CRtfTableCell* cell, const QString& text, const QString& style = QString())
{
    CRtfParagraph* p = cell->Paragraphs().AddTail();
    p->setText(text);
    if (!style.isEmpty())
        p->setStyle(style);
}

void buildCurriculum(CRtfDoc& doc)
{
    doc.LoadStyleSheetFromMemmory(GenerationTestSupport::styleSheet541());
    CRtfTableRow* head = doc.TableRows().AddTail(QStringLiteral("cabecera"));
    CRtfTableCell* name = addCell(head, QStringLiteral("dark"));
    addParagraph(name, QStringLiteral("Łukasz Nowak Żółć"), QStringLiteral("title"));
    addParagraph(name, QStringLiteral("Calle Mayor 12, 28013 Madrid · +34 600 123 456"));
    // Set once both paragraphs are there, since the cell hands its alignment on to its paragraphs;
    // 1 is written as \qc.
    name->setAlign(1);

    CRtfTableRow* section = doc.TableRows().AddTail();
    CRtfTableCell* caption = addCell(section, QStringLiteral("light"));
    CRtfTableCell* body = addCell(section);
    // Has to follow both addCell calls, because adding a cell puts the widths back to equal
    // shares. Unit 0 is a percentage, so the caption takes a quarter of the row and the body cell
    // the rest.
    caption->setWidth(0, 25);
    addParagraph(caption, QStringLiteral("Experiencia"), QStringLiteral("h2"));
    addParagraph(body, QStringLiteral("<em=Jefa de proyectos>, Dvořák & Peña S.L. (2019–2024)"));
    addParagraph(body, QStringLiteral("Dirigí un equipo de 12 personas; ahorro del 15 % en costes."));
    // A row copies its borders into the cells it has at that moment, so this line comes after the
    // cells are added.
    section->setBottomBorder(10);

    CRtfTableRow* closing = doc.TableRows().AddTail();
    CRtfTableCell* c = addCell(closing);
    addParagraph(c, QStringLiteral("Referencias a petición: <url=www.ejemplo.es>"));
    // PeekTail gives the paragraph added just above, so only that one is wrapped in field marks.
    c->Paragraphs().PeekTail()->asMarkedField(QStringLiteral("diodeno"));
}

void buildLetter(CRtfDoc& doc)
{
    // The page is sized before the first cell is added, which is the moment a row's cell edges are
    // laid out.
    doc.setPageWidth(12242);
    doc.setPageHeight(15842);
    CRtfTableRow* row = doc.TableRows().AddTail();
    CRtfTableCell* cell = addCell(row);
    addParagraph(cell, QStringLiteral("Muy señora mía:"));
    addParagraph(cell, QStringLiteral("Le escribo por la oferta «Analista» — ¿podríamos hablar?"));
    addParagraph(cell, QStringLiteral("Atentamente, Zoë Ødegård"));
}

// The name serves twice: as the folder of the expected files and as the label in failure messages.
// A new entry therefore needs its folder with expected.rtf and expected.txt.
struct GoldenCase {
    const char* name;
    std::function<void(CRtfDoc&)> build;
};

const GoldenCase goldenCases[] = {
    {"document-curriculum", buildCurriculum},
    {"document-letter", buildLetter},
};

} // namespace

// With BM_UPDATE_GOLDEN set, the golden files are rewritten first and then compared with what was
// just written, so such a run proves nothing about the texts. Differences in the written files
// have to be read by a person.
TEST(RtfGoldenDocuments, TextsAndIndependentReading)
{
    const bool update = qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN");
    for (const auto& c : goldenCases) {
        CRtfDoc doc;
        c.build(doc);
        const QString rtf = doc.Contents();
        const QString folder = QString::fromLatin1(c.name);
        // A failed ASSERT leaves the whole test, so a document with an unescaped character never
        // reaches the golden files, and the documents after it are not tried. It also means
        // toLatin1 below loses nothing.
        for (QChar ch : rtf)
            ASSERT_LT(ch.unicode(), 128) << c.name << ": the RTF text is plain ASCII";
        const QString plain = GenerationTestSupport::pandocPlainText(rtf);
        if (update) {
            TestFiles::write(GenerationTestSupport::dataPath(folder + QStringLiteral("/expected.rtf")), rtf.toLatin1());
            TestFiles::write(GenerationTestSupport::dataPath(folder + QStringLiteral("/expected.txt")), plain.toUtf8());
        }
        EXPECT_EQ(rtf, GenerationTestSupport::readData(folder + QStringLiteral("/expected.rtf"))) << c.name;
        EXPECT_EQ(plain, GenerationTestSupport::readData(folder + QStringLiteral("/expected.txt"))) << c.name;
    }
}

// The names mix letters that Windows-1252 has with Polish, Czech, Greek, Cyrillic and Chinese ones
// that it lacks, so both kinds of escape are read back. Only the presence of each name is checked,
// not the layout around it.
TEST(RtfGoldenDocuments, EveryLetterSurvivesAnIndependentReader)
{
    const QStringList names = {
        QStringLiteral("Łukasz Nowak"), QStringLiteral("Zoë Ødegård"), QStringLiteral("Dvořák Škoda Čapek"),
        QStringLiteral("Ágnes Szőke-Tóth"), QStringLiteral("Ελένη Παπαδοπούλου"), QStringLiteral("Иван Петров"),
        QStringLiteral("José Ñúñez – “Pepe” € 1.000"), QStringLiteral("王小明"),
    };
    CRtfDoc doc;
    CRtfTableCell* cell = doc.TableRows().AddTail()->TableCells().AddTail();
    for (const QString& n : names)
        addParagraph(cell, n);
    const QString plain = GenerationTestSupport::pandocPlainText(doc.Contents());
    for (const QString& n : names)
        EXPECT_TRUE(plain.contains(n)) << n.toStdString() << " in\n" << plain.toStdString();
}
