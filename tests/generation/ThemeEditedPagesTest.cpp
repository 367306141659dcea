#include "ThemeFixture.h"
#include "TestPaths.h"

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/GThemeDocs.h"
#include "model/wordproc/RtfReader.h"
#include "model/wordproc/WpDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The longest test career with more congresses and awards: three pages.
QString longCareerLog(const QTemporaryDir& folder)
{
    QFile in(QStringLiteral(BM_SOURCE_DIR "/tests/generation/data/careerlogs/dolores.txt"));
    QFile out(folder.filePath(QStringLiteral("log.txt")));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return QString();
    out.write(in.readAll());
    out.write("63\t^aJornadas de Log\xc3\xadstica Inversa^lBilbao^pAsistente^d2018\n"
              "63\t^aForo de Transporte Intermodal^lValencia^pPonente^d2017\n"
              "63\t^aCongreso Europeo de Cadena de Suministro^lLyon^pAsistente^d2016\n"
              "63\t^aEncuentro de Directores de Almac\xc3\xa9n^lZaragoza^pModeradora^d2015\n"
              "63\t^aJornada de Automatizaci\xc3\xb3n Industrial^lVitoria-Gasteiz^pPonente^d2014\n"
              "67\tMenci\xc3\xb3n especial a la seguridad laboral, Mutua del Norte, 2019\n"
              "67\tPremio a la innovaci\xc3\xb3n en transporte sostenible, 2016\n");
    return out.fileName();
}

} // namespace

// Lines added on the first page of a long résumé bring the closer setting,
// whose spacers are shorter than their letters. A row grown to send the row
// below it to the next page still ends at its page's foot, and the row below
// starts the next page: the grown row went overleaf with what it grew by, a
// band of white at the next page's head before "Informática".
TEST(ThemeEditedPages, ARowGrownToPushTheNextOverleafEndsItsPage)
{
    struct Case {
        const char* format;
        int linesAdded;
    };
    const Case cases[] = {
        {"Barra expandido con fechas a los márgenes_normal_cv.pft", 10},
        {"Barra expandido con fechas a los márgenes_skill_headings_cv.pft", 6},
        {"Barra expandido con fechas a los márgenes II_achievements_cv.pft", 4},
        {"Barra expandido con perfil encajonado y fechas al margen_skill_headings_cv.pft", 8},
    };
    QTemporaryDir folder;
    CVelmIsisDB db;
    db.Create(folder.filePath(QStringLiteral("CLog.mst")));
    ThemeFixture::load(db, longCareerLog(folder));
    ThemeFixture::prepareResume(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        CRtfDriver driver;
        GThemeDocs::parseFormat(db, driver, ThemeFixture::readFormat(QString::fromUtf8(c.format)),
                                CareerLogShelf::Working);
        driver.setStyleSheetFile(QStringLiteral(BM_SOURCE_DIR "/resources/RTFSS/541.rtfss"));
        QTextDocument doc;
        QTextCursor reader(&doc);
        const WpDocument::PageSetup page = RtfReader::insert(GThemeDocs::cleanContents(driver), reader).page;
        // Lines typed after the profile's first paragraph.
        int seen = 0;
        QTextBlock target;
        for (QTextBlock b = doc.begin(); b.isValid() && !target.isValid(); b = b.next())
            if (b.text().trimmed().size() > 20 && ++seen == 3)
                target = b;
        ASSERT_TRUE(target.isValid());
        QTextCursor typing(target);
        typing.movePosition(QTextCursor::EndOfBlock);
        for (int k = 0; k < c.linesAdded; ++k) {
            typing.insertBlock();
            typing.insertText(QStringLiteral("Línea añadida %1 con algunas palabras").arg(k));
        }
        qreal spacing = 1;
        const auto copy = WpDocument::printCopy(&doc, page, &spacing);
        EXPECT_LT(spacing, 1.0);
        auto* table = qobject_cast<QTextTable*>(copy->rootFrame()->childFrames().value(0));
        ASSERT_NE(table, nullptr);
        const qreal height = copy->pageSize().height();
        const qreal head = height * page.top / page.height;
        auto top = [&](int r) {
            return copy->documentLayout()->blockBoundingRect(copy->findBlock(table->cellAt(r, 0).firstPosition())).top();
        };
        int pushed = 0;
        for (int r = 0; r + 1 < table->rows(); ++r) {
            if (table->cellAt(r, 0).format().doubleProperty(WpDocument::PushGrowthProperty) <= 0)
                continue;
            ++pushed;
            const qreal next = top(r + 1);
            const int page = int(std::floor(next / height));
            EXPECT_LT(int(std::floor(top(r) / height)), page) << "row " << r;
            EXPECT_LT(next - page * height, head + height / 50)
                << "the row after row " << r << " starts " << (next - page * height - head) / height * 29.7
                << " cm below its page's head";
        }
        EXPECT_GT(pushed, 0);
    }
}
