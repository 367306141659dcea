#include "model/wordproc/RtfReader.h"
#include "model/wordproc/RtfWriter.h"
#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

// The printed layout spaces lines, paragraphs and rows as a word processor
// reading the same RTF does, so that both break pages in the same places.

namespace {

const QString kHead = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
                                     "\\paperw11906\\paperh16837\\margl1701\\margr1701\\margt1418\\margb1418 ");

QString row(const QString& content, const QString& edge = QStringLiteral("\\cellx8504"))
{
    return QStringLiteral("{\\trowd\\trgaph70\\trleft0%1 \\pard\\plain\\intbl\\f0 %2\\cell\\row}").arg(edge, content);
}

struct Printed {
    WpDocument::PageSetup page;
    std::unique_ptr<QTextDocument> source = std::make_unique<QTextDocument>();
    std::unique_ptr<QTextDocument> copy;

    explicit Printed(const QString& body)
    {
        QTextCursor c(source.get());
        page = RtfReader::insert(kHead + body + QLatin1Char('}'), c).page;
        copy = WpDocument::printCopy(source.get(), page);
        copy->documentLayout()->documentSize();
    }
    // The top of the first line of the paragraph that starts with `text`, in
    // twips from the top of the first page (the print copy's unit).
    qreal top(const QString& text) const
    {
        for (QTextBlock b = copy->begin(); b.isValid(); b = b.next())
            if (b.text().startsWith(text))
                return copy->documentLayout()->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
        ADD_FAILURE() << "no paragraph " << text.toStdString();
        return 0;
    }
    int pageOf(const QString& text) const { return int(std::floor(top(text) / copy->pageSize().height())); }
};

} // namespace

// How far apart two lines stand, against the same two lines without the
// spacing under test; in twips (1/20 pt).
TEST(RtfPageLayout, SpacingAddsUpAsInAWordProcessor)
{
    const QString plain = row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs20 Beta"));
    const qreal base = [&] {
        const Printed p(plain);
        return p.top(QStringLiteral("Beta")) - p.top(QStringLiteral("Alpha"));
    }();
    struct Case {
        const char* what;
        QString body;
        qreal extra;   // twips more than the plain rows
    };
    const Case cases[] = {
        {"space after and before of two paragraphs add up",
         QStringLiteral("\\pard\\plain\\f0\\fs20\\sa120 Alpha\\par\\pard\\plain\\f0\\fs20\\sb120 Beta\\par"), 240},
        {"a cell's first paragraph keeps its space before",
         row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs20\\sb120 Beta")), 120},
        {"a cell's last paragraph keeps its space after",
         row(QStringLiteral("\\fs20\\sa120 Alpha")) + row(QStringLiteral("\\fs20 Beta")), 120},
        {"an exact line height between the rows",
         row(QStringLiteral("\\fs20 Alpha")) + row(QStringLiteral("\\fs8\\sl-200\\slmult0 \\~"))
             + row(QStringLiteral("\\fs20 Beta")),
         200},
        {"a row a twip short of the table is no taller for it",
         row(QStringLiteral("\\fs20 Alpha"), QStringLiteral("\\cellx8505"))
             + row(QStringLiteral("\\fs8\\sl-200\\slmult0 \\~")) + row(QStringLiteral("\\fs20 Beta")),
         200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Printed p(c.body);
        EXPECT_NEAR(p.top(QStringLiteral("Beta")) - p.top(QStringLiteral("Alpha")) - base, c.extra, 6.0);
    }
    // Lines keep their font's own height: 9.5 pt lines are closer than 10 pt
    // ones (laid out in whole screen pixels both were 9.75 pt).
    const Printed small(row(QStringLiteral("\\fs19 Alpha")) + row(QStringLiteral("\\fs19 Beta")));
    EXPECT_LT(small.top(QStringLiteral("Beta")) - small.top(QStringLiteral("Alpha")), base - 6.0);
}

// A heading (a paragraph kept with the next) at the foot of a page goes to
// the next page with its section, in a table row and outside tables; the RTF
// keeps the mark.
TEST(RtfPageLayout, HeadingAtThePageFootMovesWithItsSection)
{
    struct Case {
        const char* what;
        QString heading;
        QString section;
    };
    const Case cases[] = {
        {"heading rows", row(QStringLiteral("\\fs26\\b\\keepn Heading")) + row(QStringLiteral("\\fs4\\sl-80\\slmult0\\keepn \\~")),
         row(QStringLiteral("\\fs20 Section"))},
        {"heading paragraph", QStringLiteral("\\pard\\plain\\f0\\fs26\\b\\keepn Heading\\par"),
         QStringLiteral("\\pard\\plain\\f0\\fs20 Section\\par")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filler lines until the heading stands last on page 1.
        bool seen = false;
        for (int lines = 40; lines < 70 && !seen; ++lines) {
            QString filler;
            for (int i = 0; i < lines; ++i)
                filler += row(QStringLiteral("\\fs20 Line %1").arg(i));
            const Printed p(filler + c.heading + c.section);
            const int fillerEnd = p.pageOf(QStringLiteral("Line %1").arg(lines - 1));
            // Without the mark: is the heading alone at the foot of page 1?
            QString unmarked = c.heading;
            unmarked.remove(QStringLiteral("\\keepn"));
            const Printed loose(filler + unmarked + c.section);
            if (loose.pageOf(QStringLiteral("Heading")) != 0 || loose.pageOf(QStringLiteral("Section")) != 1)
                continue;
            seen = true;
            EXPECT_EQ(fillerEnd, 0);
            EXPECT_EQ(p.pageOf(QStringLiteral("Heading")), 1);
            EXPECT_EQ(p.pageOf(QStringLiteral("Section")), 1);
            EXPECT_TRUE(RtfWriter::write(p.source.get(), p.page).contains(QStringLiteral("\\keepn")));
        }
        EXPECT_TRUE(seen) << "no filler put the heading at the page foot";
    }
}
