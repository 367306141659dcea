// Writing a generated document's RTF: a three-page résumé (about 40 rows, 120
// paragraphs) built through the document model, then its text.
#include "model/documents/CRtfDoc.h"
#include "model/documents/CRtfParagraphs.h"
#include "model/documents/CRtfTableCells.h"
#include "model/documents/CRtfTableRows.h"

#include <benchmark/benchmark.h>

namespace {

// Times the RTF writer in two ways over the same table-based document: writing alone, and building
// plus writing. Both load this style sheet once, outside the timed loop, and fill the document
// through buildThreePages. The styles set on cells and paragraphs there, and the one named inside
// a text, refer to entries of this sheet by name, so renaming an entry here means changing it
// there too.
const char* const kStyleSheet = R"(		Acero
default { name: default; style-def: s; format: \f10\fs20\ql; next: default; }
normal { name: normal; style-def: s; format: \f10\fs20\ql; next: default; }
title { name: title; style-def: s; format: \f10\fs20\cf52\b\ql; based-on: default; next: default; }
h2 { name: h2; style-def: s; format: \f10\fs24\cf52\b\ql; based-on: default; next: default; }
default font { name: default font, null_style; style-def: cs; additive: yes; based-on: default font; format: \f10\fs20; }
em { name: em; style-def: cs; format: \f10\fs20\b; }
light { name: light; style-def: cell; format: sky-blue; }
dark { name: dark; style-def: cell; format: steel-blue; }
)";

void buildThreePages(CRtfDoc& doc)
{
    // The build benchmark calls this again and again on one document, so the old rows must go
    // first or each round would write a longer text than the last.
    doc.ClearStructure();
    CRtfTableRow* head = doc.TableRows().AddTail();
    CRtfTableCell* name = head->TableCells().AddTail();
    name->setStyle(QStringLiteral("dark"));
    CRtfParagraph* p = name->Paragraphs().AddTail();
    p->setText(QStringLiteral("Ana María García López"));
    p->setStyle(QStringLiteral("title"));
    name->Paragraphs().AddTail()->setText(QStringLiteral("Calle Mayor 12, 3.º B · 28013 Madrid · +34 600 123 456"));
    // Each section adds a caption row and four entry rows, and each entry holds four paragraphs.
    // With the heading that makes 1 + 8 × 5 = 41 rows and 2 + 8 × 17 = 138 paragraphs.
    for (int section = 0; section < 8; ++section) {
        CRtfTableRow* caption = doc.TableRows().AddTail();
        CRtfTableCell* c = caption->TableCells().AddTail();
        c->setStyle(QStringLiteral("light"));
        CRtfParagraph* h = c->Paragraphs().AddTail();
        h->setText(QStringLiteral("Experiencia profesional %1").arg(section + 1));
        h->setStyle(QStringLiteral("h2"));
        for (int entry = 0; entry < 4; ++entry) {
            CRtfTableRow* row = doc.TableRows().AddTail();
            row->setBottomBorder(5);
            CRtfTableCell* dates = row->TableCells().AddTail();
            CRtfTableCell* body = row->TableCells().AddTail();
            dates->setWidth(0, 20);
            // Entry 0 reads 2000–2003 and entry 3 reads 2003–2006, the same in each section.
            dates->Paragraphs().AddTail()->setText(QStringLiteral("%1–%2").arg(2000 + entry).arg(2003 + entry));
            body->Paragraphs().AddTail()->setText(
                QStringLiteral("<em=Jefa de área>, Pondril S.A. (Madrid)"));
            // The doubled backslash puts a literal \par inside the text, so this one paragraph
            // also carries a break written as RTF.
            body->Paragraphs().AddTail()->setText(
                QStringLiteral("Dirigí un equipo de doce personas y llevé la relación con los clientes "
                               "principales de la zona centro.\\par Preparé los presupuestos anuales."));
            body->Paragraphs().AddTail()->setText(
                QStringLiteral("Logros: aumenté las ventas un 20 % y abrí tres delegaciones nuevas."));
        }
    }
}

void BM_RtfWriteThreePages(benchmark::State& state)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(QString::fromUtf8(kStyleSheet));
    buildThreePages(doc);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Nothing is edited between rounds, so the document is marked as changed by hand before
        // its text is asked for again.
        doc.setChanged(true);
        const QString text = doc.Contents();
        // QString::size counts UTF-16 units, not encoded bytes, hence the counter's name, chars.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["chars"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RtfWriteThreePages)->Unit(benchmark::kMicrosecond);

// Rebuilds the rows in each round; the time beyond that of the write-only benchmark is roughly the
// cost of clearing and building the model.
void BM_RtfBuildAndWriteThreePages(benchmark::State& state)
{
    CRtfDoc doc;
    doc.LoadStyleSheetFromMemmory(QString::fromUtf8(kStyleSheet));
    for (auto _ : state) {
        buildThreePages(doc);
        benchmark::DoNotOptimize(doc.Contents());
    }
}
BENCHMARK(BM_RtfBuildAndWriteThreePages)->Unit(benchmark::kMicrosecond);

} // namespace
