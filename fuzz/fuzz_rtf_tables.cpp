// RTF tables as other word processors write them, odd ones included: rows whose
// cell boundaries and cells disagree in number, boundaries out of order, cells
// merged down and across, tables in cells, rows indented apart, paddings.
// Read, written and read again, the table is the same.
#include "FuzzSupport.h"

#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Reads the input a byte at a time; zeros once it is used up.
struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    int next() { return at < size ? data[at++] : 0; }
    bool done() const { return at >= size; }
};

QString rtfOf(Bytes& in)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw12240\\margl1440\\margr1440 ");
    int cellNumber = 0;
    for (int row = 0; row < 12 && !in.done(); ++row) {
        const int shape = in.next();
        if (shape % 7 == 0) {
            rtf += QStringLiteral("\\pard Texto %1\\par ").arg(row);
            continue;
        }
        rtf += QStringLiteral("\\trowd\\trgaph%1\\trleft%2").arg(in.next() % 200).arg((in.next() % 5) * 100 - 100);
        if (shape & 0x40)
            rtf += QStringLiteral("\\trpaddl%1\\trpaddfl3\\trpaddb%2\\trpaddfb3").arg(in.next() * 2).arg(in.next() * 2);
        const int defs = in.next() % 6;
        int right = 0;
        for (int k = 0; k < defs; ++k) {
            const int flags = in.next();
            if (flags & 1)
                rtf += QStringLiteral("\\clvmgf");
            if (flags & 2)
                rtf += QStringLiteral("\\clvmrg");
            if (flags & 4)
                rtf += QStringLiteral("\\clmrg");
            if (flags & 16)
                rtf += QStringLiteral("\\clpadl%1\\clpadfl%2\\clpadr%3").arg(in.next() * 4).arg(flags & 32 ? 3 : 0).arg(in.next() * 4);
            // Mostly growing boundaries, now and then one that goes back.
            right = (flags & 8) ? right - (in.next() % 20) * 50 : right + 200 + (in.next() % 40) * 50;
            rtf += QStringLiteral("\\cellx%1").arg(right);
        }
        const int cells = in.next() % 7;
        rtf += QStringLiteral("\\pard\\intbl ");
        for (int k = 0; k < cells; ++k) {
            const int content = in.next();
            if (content & 1)
                rtf += QStringLiteral("c%1").arg(++cellNumber);
            if (content & 2)
                rtf += QStringLiteral("\\par l%1").arg(++cellNumber);
            if (content & 4) {
                // A table in the cell, its rows defined after their cells,
                // now and then a row left open or a cell one deeper.
                rtf += QStringLiteral("\\par ");
                const int nestedRows = 1 + in.next() % 2;
                for (int nr = 0; nr < nestedRows; ++nr) {
                    const int nestedCells = 1 + in.next() % 3;
                    for (int nc = 0; nc < nestedCells; ++nc)
                        rtf += QStringLiteral("\\pard\\intbl\\itap%1 n%2\\nestcell{\\nonesttables\\par}")
                                   .arg(2 + (in.next() & 0x20 ? 1 : 0)).arg(++cellNumber);
                    if (!(in.next() & 0x40)) {
                        rtf += QStringLiteral("{\\*\\nesttableprops\\trowd\\trgaph%1").arg(in.next() % 100);
                        for (int nc = 0; nc < nestedCells; ++nc)
                            rtf += QStringLiteral("\\cellx%1").arg((nc + 1) * (200 + (in.next() % 20) * 50));
                        rtf += QStringLiteral("\\nestrow}{\\nonesttables\\par}");
                    }
                }
                rtf += QStringLiteral("\\pard\\intbl ");
            }
            rtf += QStringLiteral("\\cell ");
        }
        if (!(shape & 0x80))
            rtf += QStringLiteral("\\row ");
    }
    return rtf + QStringLiteral("\\pard Fin\\par}");
}

// The tables of a document, cell by cell, with their text.
QStringList describe(QTextDocument& doc)
{
    QStringList out;
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        out << QStringLiteral("table %1x%2").arg(table->rows()).arg(table->columns());
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                QTextCursor text = cell.firstCursorPosition();
                text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                out << QStringLiteral("%1,%2 %3x%4 %5")
                           .arg(r)
                           .arg(c)
                           .arg(cell.rowSpan())
                           .arg(cell.columnSpan())
                           .arg(text.selectedText());
            }
    }
    out << doc.toPlainText();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_rtf_tables";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);

    Bytes in{data, size};
    const QString rtf = rtfOf(in);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    const RtfReader::Result first = RtfReader::insert(rtf, cursor);
    FUZZ_CHECK(first.ok);
    const QString written = RtfWriter::write(&doc, first.page);
    QTextDocument again;
    QTextCursor cursor2(&again);
    FUZZ_CHECK(RtfReader::insert(written, cursor2).ok);
    FUZZ_CHECK(describe(again) == describe(doc));
    return 0;
}
