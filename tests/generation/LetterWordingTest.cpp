#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/GThemeDocs.h"
#include "core/GRtfSpec.h"

#include "ThemeFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QChar kNbsp(0x00A0);

QString nbsp(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('_'), kNbsp); }

// A number and its unit, or the word of its figure, are joined as documents are
// made; what is not a unit stays.
TEST(DocumentText, NumbersKeepTheirUnits)
{
    struct Case {
        const char* typed;
        const char* made; // "_" for a no-break space
    };
    const Case cases[] = {
        {"del 86 % al 94 %", "del 86_% al 94_%"},
        {"86%", "86%"},
        {"1.200 € al mes", "1.200_€ al mes"},
        {"1,6 millones de euros", "1,6_millones de euros"},
        {"2,4 millones de km, 1 millón, 2 millardos", "2,4_millones de km, 1_millón, 2_millardos"},
        {"de 28 mil a 42 mil km", "de 28_mil a 42_mil_km"},
        {"3 milanos, 2 milésimas", "3 milanos, 2 milésimas"},
        {"turnos de 3 h, 45 min de pausa", "turnos de 3_h, 45_min de pausa"},
        {"10 km, 250 m², 40 m³, 2 t, 35 kg y 500 g", "10_km, 250_m², 40_m³, 2_t, 35_kg y 500_g"},
        {"a 120 km/h; 5 °C; 3 kW; 8 GB", "a 120_km/h; 5_°C; 3_kW; 8_GB"},
        {"8 horas, 5 años, 3 meses, 4 grupos", "8 horas, 5 años, 3 meses, 4 grupos"},
        {"2019", "2019"},
        {"2019 – 2020", "2019 – 2020"},
        {"En 2019 hice 3 cursos", "En 2019 hice 3 cursos"},
        {"600 111 222", "600 111 222"},
        {"+34 91 555 00 11", "+34 91 555 00 11"},
        {"3.º B, 2 a 3 h", "3.º B, 2 a 3_h"},
        {"planta 7, 28046 Madrid", "planta 7, 28046 Madrid"},
        {"Excel 2016 macros", "Excel 2016 macros"},
        {"86 %.", "86_%."},
        {"(pt=86 %)", "(pt=86_%)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GThemeDocs::keepNumbersWithUnits(QString::fromUtf8(c.typed)), nbsp(c.made)) << c.typed;
}

// A value that names several items is as many items of the letter's list.
TEST(DocumentText, ListValuesSplitIntoTheirItems)
{
    struct Case {
        const char* occurrence;
        QStringList items;
    };
    const Case cases[] = {
        {"^tMicrosoft Excel y Power BI^zAvanzado", {"^tMicrosoft Excel", "^tPower BI"}},
        {"^tGit, Docker e integración continua^zMedio", {"^tGit", "^tDocker", "^tintegración continua"}},
        {"^tSQL (PostgreSQL, MySQL y Oracle)^zAvanzado", {"^tSQL (PostgreSQL, MySQL y Oracle)"}},
        {"^tAutoCAD^zMedio", {"^tAutoCAD"}},
        {"^tTraducción inglés-español^zAlto", {"^tTraducción inglés-español"}},
        {"^tnúmeros 1,5 y 2^z", {"^tnúmeros 1,5", "^t2"}},
        {"^tYoga y Excel", {"^tYoga", "^tExcel"}},
        {"^zAlto", {"^zAlto"}},
        {"^t y ^zAlto", {"^t y ^zAlto"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GPersonalInfo::itemsInSentence(QString::fromUtf8(c.occurrence)), c.items) << c.occurrence;
}

class LetterWording : public ::testing::Test {
protected:
    // The sentence of the tools and the languages in the letter over these values.
    QString letterOver(const QStringList& lines, const QString& format = QStringLiteral("Centrado condensado_cover.pft"))
    {
        const QString path = folder.filePath(QStringLiteral("fixture.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("10\t^nLuis^aPérez Gil\n102\tnil\n103\tt\n104\tnil\n").toUtf8());
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
        file.close();
        QTemporaryDir dbFolder;
        CVelmIsisDB db;
        db.Create(dbFolder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(db, path);
        ThemeFixture::prepareResume(db);
        ThemeFixture::prepareCover(db);
        return GRtfSpec::decodeEvilChars(
            ThemeFixture::run(db, ThemeFixture::readFormat(format), CareerLogShelf::CoverLetter));
    }
    QTemporaryDir folder;
};

TEST_F(LetterWording, ListsJoinWithCommasAndOneConjunction)
{
    struct Case {
        QStringList values;
        const char* sentence;
    };
    const Case cases[] = {
        {{"61\t^tAutoCAD", "61\t^tMicrosoft Excel y Power BI"},
         "herramientas informáticas como AutoCAD, Microsoft Excel y Power BI."},
        {{"61\t^tExcel"}, "herramientas informáticas como Excel."},
        {{"61\t^tWord", "61\t^tIllustrator"}, "herramientas informáticas como Word e Illustrator."},
        {{"61\t^tWord", "61\t^tHipercalc"}, "herramientas informáticas como Word e Hipercalc."},
        {{"61\t^tWord", "61\t^tHielo Pro"}, "herramientas informáticas como Word y Hielo Pro."},
        {{"61\t^tGit, Docker e integración continua", "61\t^tKotlin"},
         "herramientas informáticas como Git, Docker, integración continua y Kotlin."},
        {{"61\t^tSQL (PostgreSQL y MySQL)", "61\t^tGit"},
         "herramientas informáticas como SQL (PostgreSQL y MySQL) y Git."},
        {{"60\t^tInglés^zB2", "60\t^tItaliano^zA2"}, "conocimientos de idiomas: inglés e italiano."},
        {{"60\t^tInglés y francés^zB2", "60\t^tAlemán"}, "conocimientos de idiomas: inglés, francés y alemán."},
    };
    for (const Case& c : cases) {
        const QString letter = letterOver(c.values);
        EXPECT_TRUE(letter.contains(QString::fromUtf8(c.sentence))) << c.sentence << "\n" << letter.toStdString();
    }
}

// Every theme's cover letter: the page's width for the text, the offer's reference
// once and whole, one word for the résumé and none of an attachment, no comma
// after the salutation.
TEST(LetterCheck, EveryCoverLetterReadsAsAProfessionalWrites)
{
    const QStringList files =
        QDir(ThemeFixture::formatsFolder()).entryList({QStringLiteral("*_cover.pft")}, QDir::Files);
    ASSERT_GE(files.size(), 60);
    QTemporaryDir folder;
    CVelmIsisDB db;
    db.Create(folder.filePath(QStringLiteral("CLog.mst")));
    ThemeFixture::load(db, ThemeFixture::fixturePath(QStringLiteral("long_career")));
    ThemeFixture::prepareResume(db);
    const ThemeFixture::Recipient r;
    ThemeFixture::prepareCover(db, r);
    const CStyleSheets sheets;
    const QString ref = QStringLiteral("Ref.:}\\'a0") + r.refCode;
    static const QRegularExpression rowStart(QStringLiteral("\\\\trowd"));
    static const QRegularExpression cellEdge(QStringLiteral("\\\\cellx(\\d+)"));
    for (const QString& file : files) {
        CRtfDriver driver;
        driver.LoadStyleSheetFromMemmory(sheets.Item(1)->Contents());
        driver.ParseFromMemmory(ThemeFixture::run(db, ThemeFixture::readFormat(file), CareerLogShelf::CoverLetter));
        const QString rtf = GRtfSpec::decodeEvilChars(driver.Contents());
        EXPECT_EQ(rtf.count(r.refCode), 1) << file.toStdString();
        EXPECT_TRUE(rtf.contains(ref)) << file.toStdString();
        EXPECT_FALSE(rtf.contains(QStringLiteral("culum"))) << file.toStdString();
        // The résumé may go attached or in the mail's body: the letter says
        // nothing of an attachment.
        EXPECT_FALSE(rtf.contains(QStringLiteral("adjunt"))) << file.toStdString();
        EXPECT_TRUE(rtf.contains(QStringLiteral("Como puede comprobarse en mi curr"))) << file.toStdString();
        EXPECT_TRUE(rtf.contains(QStringLiteral("Castillo:")) && !rtf.contains(QStringLiteral("Castillo:,")))
            << file.toStdString();
        EXPECT_TRUE(rtf.contains(QStringLiteral("Microsoft Excel, Power BI, SQL y Python"))) << file.toStdString();
        // The row of the letter's text has one cell, as wide as the widest row of the page.
        const qsizetype body = rtf.indexOf(QStringLiteral("Por medio de la presente"));
        ASSERT_GT(body, 0) << file.toStdString();
        const qsizetype start = rtf.lastIndexOf(rowStart, body);
        ASSERT_GE(start, 0) << file.toStdString();
        QList<int> edges;
        for (auto m = cellEdge.globalMatch(rtf.mid(start, body - start)); m.hasNext();)
            edges << m.next().captured(1).toInt();
        int widest = 0;
        for (auto m = cellEdge.globalMatch(rtf); m.hasNext();)
            widest = std::max(widest, m.next().captured(1).toInt());
        ASSERT_EQ(edges.size(), 1) << file.toStdString();
        EXPECT_GE(edges.first(), widest - 2) << file.toStdString(); // cells are rounded to the twip
    }
}

} // namespace
