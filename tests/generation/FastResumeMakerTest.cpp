#include "ReportRecorder.h"
#include "ThemeFixture.h"

#include "model/careerdata/CPersonalInfo.h"
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/GString.h"
#include "generation/CFastResumeMaker.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CTheme.h"
#include "model/documents/GThemeDocs.h"
#include "model/wordproc/RtfReader.h"
#include "services/GFileSystem.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A career log filled from one of the document fixtures.
struct FixtureLog {
    explicit FixtureLog(const QString& fixture)
    {
        info->Create(0, folder.filePath(QStringLiteral("CLog.mst")));
        ThemeFixture::load(*info->DB(), ThemeFixture::fixturePath(fixture));
    }
    CVelmIsisDB& db() const { return *info->DB(); }
    QTemporaryDir folder;
    std::shared_ptr<CPersonalInfo> info = std::make_shared<CPersonalInfo>();
};

QString group(int style) { return GThemeDocs::groups(GThemeDocs::themeIndex()).at(GString::rcString(2522 + style).toInt() - 1).trimmed(); }
QString sheet(int style) { return GString::rcFile(GString::rcString(2521 + style).toInt(), QStringLiteral("RTFSS")).trimmed(); }

QString plainText(const QString& rtf)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader::insert(rtf, cursor);
    return document.toPlainText();
}

} // namespace

// The style decides the theme group, its variant and the style sheet; the
// résumé is the generator's output for that variant and sheet over the whole
// career log with every job-search flag off.
TEST(FastResumeMaker, MakesTheStylesVariantInItsStyleSheet)
{
    struct Row {
        int style;
        const char* resumeFile;
        const char* sheetName;
    };
    const Row rows[] = {
        {0, "Anagrama condensado con fechas destacadas_skill_headings_cv.pft", "Modernista"},
        {2, "Centrado expandido con perfil encajonado_normal_cv.pft", "Acero"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        FixtureLog log(QStringLiteral("long_career"));
        const QString stored = log.db().dump(CareerLogShelf::Stored);
        CFastResumeMaker maker;
        maker.Create(log.info.get(), group(row.style), sheet(row.style), QStringLiteral("Mi currículo"));
        ASSERT_NE(maker.theme(row.style), nullptr);
        EXPECT_EQ(maker.theme(row.style)->ResumeFilename(), QString::fromUtf8(row.resumeFile));
        EXPECT_TRUE(maker.StyleSheet().startsWith(QString::fromLatin1(row.sheetName + QByteArray("\n"))));

        TestSupport::ReportRecorder reports;
        const QString rtf = maker.makeResumeAsRTF(row.style);
        EXPECT_TRUE(reports.reports().empty());

        // The same document made by hand from the checked-in format.
        CVelmIsisDB& db = log.db();
        db.copyShelf(CareerLogShelf::Stored, CareerLogShelf::Working);
        for (int tag = 102; tag <= 107; ++tag)
            db.setField(QStringLiteral("nil"), tag, CareerLogShelf::Working);
        db.addRuntimeFields(true);
        CRtfDriver driver;
        driver.setErroneousInput(true);
        driver.LoadStyleSheetFromMemmory(sheet(row.style));
        GThemeDocs::parseFormat(db, driver, ThemeFixture::readFormat(QString::fromUtf8(row.resumeFile)),
                                CareerLogShelf::Working);
        EXPECT_EQ(rtf, GThemeDocs::cleanContents(driver));
        db.zapShelf(CareerLogShelf::Working);

        EXPECT_TRUE(plainText(rtf).contains(QStringLiteral("Fernández de la Torre")));
        EXPECT_EQ(log.db().dump(CareerLogShelf::Stored), stored);
    }
}

TEST(FastResumeMaker, LeavesTheCareerLogAsItWasAndShowsMarkupCharacters)
{
    FixtureLog log(QStringLiteral("accents"));
    log.db().setField(QStringLiteral("t"), 102, CareerLogShelf::Stored);
    const QString stored = log.db().dump(CareerLogShelf::Stored);
    CFastResumeMaker maker;
    maker.Create(log.info.get(), group(2), sheet(2), QStringLiteral("Investigación"));
    const QString text = plainText(maker.makeResumeAsRTF(2));
    EXPECT_TRUE(text.contains(QStringLiteral("(factor de impacto 25)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("algoritmos = modelos"))) << text.toStdString();
    EXPECT_EQ(log.db().dump(CareerLogShelf::Stored), stored);
    EXPECT_TRUE(log.db().dump(CareerLogShelf::Working).trimmed().isEmpty());
}

TEST(FastResumeMaker, WithoutANameMakesNothingAndReportsIt)
{
    FixtureLog log(QStringLiteral("first_job"));
    CFastResumeMaker maker;
    maker.Create(log.info.get(), group(0), sheet(0), QString());
    EXPECT_FALSE(maker.hasName());
    TestSupport::ReportRecorder reports;
    EXPECT_TRUE(maker.makeResumeAsRTF(0).isEmpty());
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports().front().description, QStringLiteral("This resume has no name"));
    EXPECT_EQ(reports.reports().front().module, QStringLiteral("CFastResumeMaker"));
}

// Each maker keeps its own copy of the format archive in the run's temporary
// folder, and only while it lives.
TEST(FastResumeMaker, KeepsItsArchiveInTheTemporaryFolderWhileItLives)
{
    FixtureLog log(QStringLiteral("first_job"));
    QString first;
    {
        CFastResumeMaker a;
        CFastResumeMaker b;
        a.Create(log.info.get(), group(0), sheet(0), QString());
        b.Create(log.info.get(), group(0), sheet(0), QString());
        first = a.ArchivePath();
        EXPECT_NE(a.ArchivePath(), b.ArchivePath());
        for (const QString& path : {a.ArchivePath(), b.ArchivePath()}) {
            EXPECT_TRUE(QFileInfo::exists(path));
            EXPECT_EQ(QFileInfo(path).absolutePath() + QLatin1Char('/'), GFileSystem::TempDir());
            EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("cfrm")));
        }
    }
    EXPECT_FALSE(QFileInfo::exists(first));
}

// Values ending in an abbreviation take no second full stop from the sentence
// around them, in both styles.
TEST(FastResumeMaker, AnAbbreviationAtTheEndOfAValueKeepsOneFullStop)
{
    for (int style : {0, 2}) {
        SCOPED_TRACE(style);
        FixtureLog log(QStringLiteral("long_career"));
        log.db().setField(QStringLiteral("^aRuiz, J.^dMi libro^sMadrid: Sur, S. A."), 62, CareerLogShelf::Stored);
        log.db().setField(QStringLiteral("^aCongreso de Obras^lMadrid^d2018^pOrganizado por la Univ."), 63,
                          CareerLogShelf::Stored);
        CFastResumeMaker maker;
        maker.Create(log.info.get(), group(style), sheet(style), QStringLiteral("Abreviaturas"));
        const QString text = plainText(maker.makeResumeAsRTF(style));
        EXPECT_TRUE(text.contains(QStringLiteral("Sur, S. A."))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("la Univ."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral(".."))) << text.toStdString();
    }
}
