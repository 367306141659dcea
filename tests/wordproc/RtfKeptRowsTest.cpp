#include "platform/wordproc/RtfReader.h"
#include "platform/wordproc/RtfWriter.h"
#include "platform/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Thirty dated rows of several lines, each kept whole or not: more than a page.
QString rows(bool keep)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                 "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418 ");
    for (int i = 0; i < 30; ++i) {
        rtf += QStringLiteral("{\\trowd\\trgaph70\\trleft0%1\\cellx1300\\cellx8504 ").arg(keep ? "\\trkeep" : "");
        rtf += QStringLiteral("\\pard\\intbl\\f0\\fs20 2020 \\cell \\pard\\intbl\\f0\\fs20 ");
        for (int line = 0; line < 6; ++line)
            rtf += QStringLiteral("Entry %1 line %2\\par ").arg(i).arg(line);
        rtf += QStringLiteral("end\\cell\\row}");
    }
    return rtf + QLatin1Char('}');
}

std::unique_ptr<QTextDocument> load(const QString& rtf, WpDocument::PageSetup* page)
{
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    *page = RtfReader::insert(rtf, c).page;
    return doc;
}

} // namespace

TEST(RtfKeptRows, RowsKeptWholeStayKeptThroughTheWriters)
{
    WpDocument::PageSetup page;
    auto loose = load(rows(false), &page);
    auto kept = load(rows(true), &page);
    // Kept or not, the rows make one table.
    EXPECT_EQ(kept->rootFrame()->childFrames().size(), 1);
    EXPECT_EQ(RtfWriter::write(kept.get(), page).count(QStringLiteral("\\trkeep")), 30);
    EXPECT_EQ(RtfWriter::write(loose.get(), page).count(QStringLiteral("\\trkeep")), 0);
    EXPECT_GE(WpDocument::printCopy(kept.get(), page)->pageCount(), 2);
}

TEST(RtfKeptRows, CapitalsAreReadAndWrittenBackAndWritesThemBack)
{
    WpDocument::PageSetup page;
    auto doc = load(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\caps Formaci\\'f3n} y {\\scaps algo}\\par}"),
                    &page);
    const QString rtf = RtfWriter::write(doc.get(), page);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\caps"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\scaps"))) << rtf.toStdString();
}
