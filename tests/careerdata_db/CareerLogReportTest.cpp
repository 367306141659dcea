#include "careerdata/CCareerLogReport.h"
#include "careerdata/CVelmIsisDB.h"
#include "core/GString.h"
#include "CareerLogTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CareerLogPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = std::make_shared<CVelmIsisDB>();
        ASSERT_TRUE(m_db->Create(m_folder.filePath(QStringLiteral("CLog.mst"))));
    }
    QString page() { return CCareerLogReport::fill(GString::rcFile(350, QStringLiteral("html")), *m_db); }

    QTemporaryDir m_folder;
    std::shared_ptr<CVelmIsisDB> m_db;
};

const char* const kTitles[] = {"Datos Personales", "Perfil", "Formaci&oacute;n Acad&eacute;mica", "Otros Cursos",
                               "Experiencia Profesional", "Experiencia Laboral", "Otras habilidades", "Publicaciones",
                               "Congresos y Reuniones", "Referencias", "Premios recibidos", "Actividades",
                               "Experiencia Internacional"};

} // namespace

TEST_F(CareerLogPage, EmptyLogShowsEveryTitleAndEditLinkInOrder)
{
    const QString html = page();
    qsizetype last = -1;
    for (const char* title : kTitles) {
        const qsizetype at = html.indexOf(QStringLiteral(">") + QString::fromUtf8(title) + QStringLiteral("<"));
        EXPECT_GT(at, last) << title;
        last = at;
    }
    EXPECT_EQ(html.count(QStringLiteral("Haz clic aqu&iacute; para editar &raquo;")), 13);
    EXPECT_FALSE(html.contains(QStringLiteral("$")));
    EXPECT_FALSE(html.contains(QStringLiteral("Idiomas")));  // no skills, no heading
    for (const char* tag : {"10", "50", "40", "42", "43", "52", "61", "62", "63", "54", "67", "66", "68"})
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"code:%1\"").arg(QString::fromLatin1(tag)))) << tag;
}

TEST_F(CareerLogPage, StoredTextNeverAddsMarkupOrLinksAndPlaceholdersInItStay)
{
    m_db->setField(QStringLiteral("^n<b>Ana</b> $Edit^aRuiz"), 10, 0);
    m_db->setField(QStringLiteral("code:52"), 26, 0);
    m_db->setField(QStringLiteral("ana@example.com\"><a href=\"code:10"), 24, 0);
    const QString html = page();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Ana")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Ana&lt;/b&gt; $Edit Ruiz"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://code:52\"")));
    EXPECT_EQ(html.count(QStringLiteral("href=\"code:10\"")), 1);
}

TEST_F(CareerLogPage, OneOccurrenceIsALineAndSeveralAreAList)
{
    struct Case {
        const char* name;
        int tag;
        QStringList values;
        const char* shown;
        bool list;
    };
    const Case cases[] = {
        {"one publication", 62, {QStringLiteral("^aMi libro^dEditorial Sur^s2019")}, "Mi libro", false},
        {"two publications", 62, {QStringLiteral("^aUno^dSur"), QStringLiteral("^aDos^dNorte")}, "Dos", true},
        {"one activity", 66, {QStringLiteral("Voluntariado")}, "Voluntariado", false},
        {"two honours", 67, {QStringLiteral("Premio A"), QStringLiteral("Premio B")}, "Premio B", true},
        {"one congress", 63, {QStringLiteral("^aCongreso de Química^lMadrid")}, "Madrid", false},
        {"two courses", 42, {QStringLiteral("^bExcel^cCentro"), QStringLiteral("^bWord^cCentro")}, "Word", true},
    };
    for (const auto& row : cases) {
        m_db->zapField(row.tag, 0);
        m_db->setFields(*listOf(row.values), row.tag, true, 0);
        const QString html = page();
        EXPECT_TRUE(html.contains(QString::fromUtf8(row.shown))) << row.name;
        EXPECT_EQ(html.contains(QStringLiteral("<ul")), row.list) << row.name;
        m_db->zapField(row.tag, 0);
    }
}

TEST_F(CareerLogPage, LanguagesBringTheirHeading)
{
    m_db->setField(QStringLiteral("^tInglés^zAvanzado"), 60, 0);
    const QString html = page();
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Idiomas</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Ingl&eacute;s: Avanzado")));
    EXPECT_FALSE(html.contains(QStringLiteral("Inform&aacute;tica</h3>")));
}
