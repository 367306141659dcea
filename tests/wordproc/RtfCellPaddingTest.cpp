// A table cell's paddings as Word and LibreOffice write them: the cell's own
// ("\clpadl" is its top and "\clpadt" its left, in those programs' reading),
// the row's defaults ("\trpaddl"...), each with its unit; read into the cell
// and written back where they differ from the row's gap.
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<QTextDocument> rtfCellPaddingLoad(const QString& rtf)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    EXPECT_TRUE(RtfReader::insert(rtf, c).ok);
    return doc;
}

// Each cell of the first table: "top left bottom right" in twips.
QStringList paddings(QTextDocument* doc)
{
    QStringList out;
    for (QTextFrame* frame : doc->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCellFormat cf = table->cellAt(r, c).format().toTableCellFormat();
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(WpDocument::twips(cf.topPadding()))
                           .arg(WpDocument::twips(cf.leftPadding()))
                           .arg(WpDocument::twips(cf.bottomPadding()))
                           .arg(WpDocument::twips(cf.rightPadding()));
            }
        break;
    }
    return out;
}

} // namespace

TEST(RtfCellPadding, ReadsEachSideAsWordAndLibreOfficeMeanItAndWritesItBack)
{
    struct Case {
        const char* name;
        const char* row;          // the row's definition; its cells hold "a" and "b"
        QStringList expected;     // each cell's paddings
        bool writesPaddings;      // whether the written row has words of its own for them
    };
    const Case cases[] = {
        {"LibreOffice: a cell's own on every side, row defaults of none",
         "\\trowd\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0\\trpaddfb3\\trpaddb0\\trpaddfr3\\trpaddr0"
         "\\clpadfl3\\clpadl113\\clpadft3\\clpadt57\\clpadfb3\\clpadb227\\clpadfr3\\clpadr170\\cellx2267\\cellx4534",
         {QStringLiteral("113 57 227 170"), QStringLiteral("0 0 0 0")}, true},
        {"Word: the row's defaults, the gap too",
         "\\trowd\\trgaph108\\trleft-108\\trpaddl108\\trpaddr108\\trpaddfl3\\trpaddfr3\\trpaddt40\\trpaddft3"
         "\\cellx3000\\cellx6000",
         {QStringLiteral("40 108 0 108"), QStringLiteral("40 108 0 108")}, true},
        {"a cell's own before its row's",
         "\\trowd\\trpaddl50\\trpaddfl3\\clpadt200\\clpadft3\\cellx3000\\cellx6000",
         {QStringLiteral("0 200 0 0"), QStringLiteral("0 50 0 0")}, true},
        {"the unit that says to ignore them leaves the gap",
         "\\trowd\\trgaph70\\clpadfl0\\clpadl300\\clpadft0\\clpadt300\\trpaddfb0\\trpaddb90\\cellx3000\\cellx6000",
         {QStringLiteral("0 70 0 70"), QStringLiteral("0 70 0 70")}, false},
        {"a padding without its unit is in twips",
         "\\trowd\\trgaph70\\cellx3000\\clpadr90\\cellx6000",
         {QStringLiteral("0 70 0 70"), QStringLiteral("0 70 0 90")}, true},
        {"our own table: the gap alone", "\\trowd\\trgaph70\\trleft0\\cellx3000\\cellx6000",
         {QStringLiteral("0 70 0 70"), QStringLiteral("0 70 0 70")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") + QLatin1String(c.row)
            + QStringLiteral("\\pard\\intbl a\\cell b\\cell\\row\\pard Fin\\par}");
        auto doc = rtfCellPaddingLoad(rtf);
        EXPECT_EQ(paddings(doc.get()), c.expected);

        const QString written = RtfWriter::write(doc.get(), WpDocument::PageSetup{});
        EXPECT_EQ(written.contains(QLatin1String("\\clpad")), c.writesPaddings) << written.toStdString();
        auto again = rtfCellPaddingLoad(written);
        EXPECT_EQ(paddings(again.get()), c.expected) << written.toStdString();
        EXPECT_EQ(RtfWriter::write(again.get(), WpDocument::PageSetup{}), written);
    }
}
