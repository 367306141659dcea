#include "DevtoolsFixture.h"
#include "TestSupport.h"

#include "core/GString.h"
#include "devtools/FPuntaPala.h"
#include "devtools/GPuntaPalaOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

const QStringList allOutputs{"pdf=yes", "rtf=yes", "html=yes", "doc=yes", "image=yes", "dinA4=yes", "chrono=yes"};

} // namespace

TEST(FPuntaPala, ASwitchIsOnOnlyForYesInAnyCase)
{
    struct Case { const char* value; bool on; };
    const Case cases[] = {{"yes", true}, {"YES", true}, {"Yes", true}, {"yEs", true}, {"no", false},
                          {"true", false}, {"1", false}, {"", false}, {"yes please", false}, {"si", false}};
    for (const auto& c : cases)
        EXPECT_EQ(FPuntaPala::toBool(QString::fromUtf8(c.value)), c.on) << c.value;
}

TEST(FPuntaPala, DefaultMstGetsItsExtensionOnce)
{
    FPuntaPala window;
    window.setDefaultMst(QStringLiteral("/datos/m/marta/CareerLog"));
    EXPECT_EQ(window.DefaultMst(), QStringLiteral("/datos/m/marta/CareerLog.mst"));
    window.setDefaultMst(QStringLiteral("/datos/m/marta/CareerLog.mst"));
    EXPECT_EQ(window.DefaultMst(), QStringLiteral("/datos/m/marta/CareerLog.mst"));
}

// Deleting the generated documents asks first; Enter keeps them.
TEST(FPuntaPala, CleaningAsksFirstAndEnterKeepsTheDocuments)
{
    FPuntaPala window;
    QPushButton* clean = nullptr;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == GString::rcString(44004))
            clean = button;
    ASSERT_TRUE(clean);
    TestSupport::modalRequests().clear();
    clean->click();
    ASSERT_EQ(TestSupport::modalRequests().size(), 1u);
    EXPECT_EQ(TestSupport::modalRequests()[0].kind, QStringLiteral("FPuntaPala"));
    EXPECT_EQ(TestSupport::modalRequests()[0].defaultAnswer, 7);
}

TEST(FPuntaPala, ReadsTheIniFileAndReportsEachStep)
{
    DevtoolsFixture fixture;
    fixture.addFormats(2, QStringLiteral("normal_cv"));
    fixture.addFormats(1, QStringLiteral("skill_headings_cv"));
    fixture.addFormats(1, QStringLiteral("achievements_cv"));
    fixture.addThemes(2);
    FPuntaPala window;
    window.setDefaultMst(fixture.demoMst(QStringLiteral("marta")));
    fixture.writeIni({"dinA4=Yes", "pdf=yes", "image=no", "html=YES", "chrono=yes", "achievements=yes",
                      "functional=1"});
    ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
    EXPECT_EQ(window.statusLines(),
              QStringList({QStringLiteral("Leyendo el archivo ") + fixture.iniPath(), "Leyendo la sección de entrada...",
                           "Leyendo la ruta de la bitácora...", "Leyendo los formatos...",
                           "Leyendo temas (colores y fuentes)", "Leyendo la sección de salida...", "Se usará DIN A4",
                           "Se procesarán documentos PDF.", "Se procesarán páginas HTML.", "Se procesarán los cronológicos",
                           "Se procesarán los orientados a logros"}));
    // The empty mst key takes the default master file; relative folders are the ini file's.
    EXPECT_EQ(window.masterFile(), fixture.demoMst(QStringLiteral("marta")));
    EXPECT_EQ(window.outputFolder(), fixture.output());
    const CWorker::Outputs outputs = window.outputs();
    EXPECT_TRUE(outputs.dinA4 && outputs.pdf && outputs.html);
    EXPECT_FALSE(outputs.image || outputs.rtf || outputs.doc);
    // Chronological formats first, then the achievements ones; the functional switch reads "1": off.
    ASSERT_EQ(window.formats().size(), 3);
    EXPECT_TRUE(window.formats().at(0).endsWith(QLatin1String("_normal_cv.pft")));
    EXPECT_TRUE(window.formats().at(2).endsWith(QLatin1String("_achievements_cv.pft")));
    ASSERT_EQ(window.themes().size(), 2);
    EXPECT_TRUE(window.themes().at(0).startsWith(fixture.work() + QStringLiteral("themes/")));
    EXPECT_TRUE(window.cmdCana()->isEnabled());
}

// The window says where the documents go, and "Ver resultados" is never silent:
// without a folder, before it is made or with no program to show it, it says so
// and gives the folder's path.
TEST(FPuntaPala, TheWindowSaysWhereTheDocumentsGoAndOpeningThemIsNeverSilent)
{
    DevtoolsFixture fixture;
    fixture.addFormats(1, QStringLiteral("normal_cv"));
    fixture.addThemes(1);
    FPuntaPala window;
    window.setDefaultMst(fixture.demoMst(QStringLiteral("marta")));
    QStringList opened;
    bool opens = false;
    FPuntaPala::setFolderOpener([&](const QString& folder) {
        opened << folder;
        return opens;
    });
    const auto press = [&] {
        TestSupport::modalRequests().clear();
        window.cmdOpenDir()->click();
        return TestSupport::modalRequests().empty() ? QString() : TestSupport::modalRequests().back().text;
    };
    EXPECT_EQ(window.outputLine()->text(), GString::rcString(49818));
    EXPECT_EQ(press(), GString::rcString(49818)) << "no configuration yet";

    fixture.writeIni({"pdf=yes", "chrono=yes"});
    ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
    const QString folder = QDir::toNativeSeparators(window.outputFolder());
    EXPECT_TRUE(window.outputLine()->text().contains(folder)) << window.outputLine()->text().toStdString();
    QDir(window.outputFolder()).removeRecursively();
    EXPECT_TRUE(press().contains(folder)) << "not made yet";
    EXPECT_TRUE(opened.isEmpty());

    ASSERT_TRUE(QDir().mkpath(window.outputFolder()));
    const QString told = press();
    EXPECT_EQ(opened, QStringList{window.outputFolder()});
    EXPECT_EQ(told, GString::rcString(49820).replace(QStringLiteral("%1"), folder)) << "no program to show it";
    opens = true;
    EXPECT_TRUE(press().isEmpty()) << "shown: nothing to tell";
    FPuntaPala::setFolderOpener({});
}

TEST(FPuntaPala, AFaultyConfigurationEndsWithItsStatusLineAndNoRun)
{
    struct Case {
        const char* what;
        QStringList output;
        QString mst;
        QString dir;
        bool withFormats;
        bool withThemes;
        QString lastLine;
    };
    const Case cases[] = {
        {"no output folder", {"chrono=yes"}, {}, QString(), true, true,
         "¡No se ha indicado ninguna carpeta de salida!"},
        {"empty output folder", {"chrono=yes"}, {}, QStringLiteral(""), true, true,
         "¡No se ha indicado ninguna carpeta de salida!"},
        {"every kind of format off", {"pdf=yes", "chrono=no"}, {}, QStringLiteral("out"), true, true,
         "¡No se ha encontrado ningún formato!"},
        {"no style sheet", {"chrono=yes"}, {}, QStringLiteral("out"), true, false,
         "¡No se ha encontrado ningún tema!"},
        {"a missing master file", {"chrono=yes"}, QStringLiteral("/no/such/CareerLog.mst"), QStringLiteral("out"),
         true, true, "¡No se ha encontrado ningún tema!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DevtoolsFixture fixture;
        if (c.withFormats)
            fixture.addFormats(1);
        if (c.withThemes)
            fixture.addThemes(1);
        FPuntaPala window;
        window.setDefaultMst(fixture.demoMst(QStringLiteral("daniel")));
        fixture.writeIni(c.output, c.mst, c.dir);
        EXPECT_FALSE(window.loadConfiguration(fixture.iniPath()));
        EXPECT_FALSE(window.cmdCana()->isEnabled());
        if (!c.mst.isEmpty()) {
            EXPECT_TRUE(window.statusLines().contains(QStringLiteral("¡El archivo /no/such/CareerLog.mst no existe!")));
            // The ini reading stops there: no output section is read.
            EXPECT_FALSE(window.statusLines().contains(QStringLiteral("Leyendo la sección de salida...")));
        } else {
            // The formats and style sheets are looked for all the same, so their lines may follow.
            EXPECT_TRUE(window.statusLines().contains(c.lastLine)) << window.statusLines().join('\n').toStdString();
        }
    }
}

TEST(GPuntaPalaOutput, RefusesFoldersItDidNotMake)
{
    QTemporaryDir root;
    const QString base = root.path() + QLatin1Char('/');
    QDir(base).mkpath(QStringLiteral("empty"));
    QDir(base).mkpath(QStringLiteral("users/notes"));
    QDir(base).mkpath(QStringLiteral("marked/pdf"));
    QFile(base + QStringLiteral("marked/") + GPuntaPalaOutput::markerName()).open(QIODevice::WriteOnly);
    QFile(base + QStringLiteral("file.txt")).open(QIODevice::WriteOnly);
    QFile::link(QDir::homePath(), base + QStringLiteral("homelink"));
    struct Case { QString folder; bool allowed; };
    const Case cases[] = {
        {QStringLiteral("~"), false},
        {QStringLiteral("~/"), false},
        {QStringLiteral("/"), false},
        {QStringLiteral("/."), false},
        {QDir::homePath(), false},
        {QDir::homePath() + QStringLiteral("/"), false},
        {base + QStringLiteral("homelink"), false},
        {QStringLiteral(""), false},
        {base + QStringLiteral("users"), false},
        {base + QStringLiteral("file.txt"), false},
        {base + QStringLiteral("empty"), true},
        {base + QStringLiteral("marked/"), true},
        {base + QStringLiteral("new/folder"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString refusal = GPuntaPalaOutput::refusal(c.folder);
        EXPECT_EQ(refusal.isEmpty(), c.allowed) << refusal.toStdString();
        if (!c.allowed) {
            EXPECT_TRUE(refusal.contains(c.folder)) << refusal.toStdString();
        }
    }
    // A refused folder is left as it was.
    EXPECT_FALSE(GPuntaPalaOutput::prepare(base + QStringLiteral("users")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("users/notes")));
}

TEST(GPuntaPalaOutput, DeletesOnlyItsOwnSubfolders)
{
    QTemporaryDir root;
    const QString out = root.path() + QStringLiteral("/out/");
    ASSERT_EQ(GPuntaPalaOutput::prepare(out), QString());
    for (const char* sub : {"pdf", "rtf", "doc", "html", "images", "images/thumbnails"})
        EXPECT_TRUE(QFileInfo(out + QString::fromLatin1(sub)).isDir()) << sub;
    QFile(out + QStringLiteral("pdf/0.pdf")).open(QIODevice::WriteOnly);
    QDir(out).mkpath(QStringLiteral("mine"));
    QFile(out + QStringLiteral("notes.txt")).open(QIODevice::WriteOnly);
    ASSERT_EQ(GPuntaPalaOutput::remove(out), QString());
    for (const QString& sub : GPuntaPalaOutput::subfolders())
        EXPECT_FALSE(QFileInfo::exists(out + sub)) << sub.toStdString();
    // What the generator did not make stays, and so does the folder holding it.
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("mine")).isDir());
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("notes.txt")).isFile());
    // With only its own things in it, the folder goes altogether.
    const QString other = root.path() + QStringLiteral("/other");
    ASSERT_EQ(GPuntaPalaOutput::prepare(other), QString());
    ASSERT_EQ(GPuntaPalaOutput::remove(other), QString());
    EXPECT_FALSE(QFileInfo::exists(other));
}

TEST(FPuntaPala, MakesEveryFormatWithEveryStyleSheetInEveryKind)
{
    DevtoolsFixture fixture;
    fixture.addFormats(3);
    fixture.addThemes(2);
    FPuntaPala window;
    window.setDefaultMst(fixture.demoMst(QStringLiteral("daniel")));
    fixture.writeIni(allOutputs);
    ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
    window.Start();
    EXPECT_EQ(window.statusLines().last(), QStringLiteral("¡Terminado!"));
    EXPECT_FALSE(window.running());
    EXPECT_TRUE(window.cmdCana()->isEnabled());
    EXPECT_FALSE(window.cmdParar()->isEnabled());
    const QString out = fixture.output();
    struct Kind { const char* folder; const char* extension; };
    for (const Kind& kind : {Kind{"pdf", "pdf"}, Kind{"rtf", "rtf"}, Kind{"html", "html"}, Kind{"doc", "docx"}}) {
        SCOPED_TRACE(kind.folder);
        QStringList expected;
        for (int n = 0; n < 6; ++n)
            expected << QString::number(n) + QLatin1Char('.') + QString::fromLatin1(kind.extension);
        EXPECT_EQ(filesIn(out + QString::fromLatin1(kind.folder)), expected);
    }
    // One number per document before the "-", pages from 1 after it.
    const QStringList images = filesIn(out + QStringLiteral("images"));
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(images.contains(QString::number(n) + QStringLiteral("-1.jpg"))) << n;
    for (const QString& image : images) {
        SCOPED_TRACE(image.toStdString());
        EXPECT_TRUE(image.contains(QRegularExpression(QStringLiteral("^[0-5]-[1-9][0-9]*\\.jpg$"))));
        const QImage page(out + QStringLiteral("images/") + image);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.size(), CWorker::pageSize(true));
    }
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("images/thumbnails")).isDir());
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const QString text = pdfText(out + QStringLiteral("pdf/") + QString::number(n) + QStringLiteral(".pdf"));
        EXPECT_TRUE(text.contains(QStringLiteral("Daniel"))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Componentes Ebro Automoción"))) << text.left(400).toStdString();
        QFile rtf(out + QStringLiteral("rtf/") + QString::number(n) + QStringLiteral(".rtf"));
        ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(rtf.readAll().startsWith("{\\rtf1"));
    }
    // A second run in the same window goes on numbering, over a fresh output folder.
    window.Start();
    const QStringList second = filesIn(out + QStringLiteral("pdf"));
    EXPECT_EQ(second.size(), 6);
    EXPECT_TRUE(second.contains(QStringLiteral("6.pdf")) && second.contains(QStringLiteral("11.pdf")));
}

TEST(FPuntaPala, RenewsTheWorkerOnceForTwentyFiveFormats)
{
    DevtoolsFixture fixture;
    fixture.addFormats(25);
    fixture.addThemes(1);
    FPuntaPala window;
    window.setDefaultMst(fixture.demoMst(QStringLiteral("andres")));
    fixture.writeIni({"chrono=yes", "rtf=yes"});
    ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
    ASSERT_EQ(window.formats().size(), 25);
    window.Start();
    const QStringList lines = window.statusLines();
    EXPECT_EQ(lines.count(QStringLiteral("Reiniciando el generador...")), 1);
    const qsizetype renewal = lines.indexOf(QStringLiteral("Reiniciando el generador..."));
    ASSERT_GT(renewal, 0);
    // Before the 22nd format file.
    EXPECT_EQ(lines.mid(0, renewal).filter(QStringLiteral("Creando currículo ")).size(), 21);
    EXPECT_EQ(lines.filter(QStringLiteral("Creando currículo ")).size(), 25);
    EXPECT_EQ(window.workersMade(), 2);
    EXPECT_EQ(filesIn(fixture.output() + QStringLiteral("rtf")).size(), 25);
}

TEST(FPuntaPala, StoppingEndsTheRunBeforeTheNextFormatAndAStopIsForgottenByTheNextRun)
{
    DevtoolsFixture fixture;
    fixture.addFormats(3);
    fixture.addThemes(1);
    FPuntaPala window;
    window.setDefaultMst(fixture.demoMst(QStringLiteral("carmen")));
    fixture.writeIni({"chrono=yes", "pdf=yes"});
    ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
    bool stopped = false;
    const auto connection = QObject::connect(&window, &FPuntaPala::statusAdded, [&](const QString& line) {
        if (!stopped && line.startsWith(QStringLiteral("Creando currículo "))) {
            stopped = true;
            EXPECT_FALSE(window.cmdCana()->isEnabled());
            window.cmdParar()->click();
        }
    });
    window.Start();
    QObject::disconnect(connection);
    const QStringList lines = window.statusLines();
    EXPECT_EQ(lines.filter(QStringLiteral("Creando currículo ")).size(), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Deteniendo...")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Borrando archivos")));
    EXPECT_EQ(lines.last(), QStringLiteral("¡Terminado!"));
    EXPECT_FALSE(QFileInfo::exists(fixture.output()));
    // The next run starts afresh.
    window.Start();
    EXPECT_EQ(filesIn(fixture.output() + QStringLiteral("pdf")).size(), 3);
}

TEST(FPuntaPala, ARunIntoAFolderOfTheUserIsRefused)
{
    DevtoolsFixture fixture;
    fixture.addFormats(1);
    fixture.addThemes(1);
    QDir(fixture.work()).mkpath(QStringLiteral("mine"));
    QFile(fixture.work() + QStringLiteral("mine/thesis.odt")).open(QIODevice::WriteOnly);
    FPuntaPala window;
    window.setDefaultMst(fixture.demoMst(QStringLiteral("marta")));
    fixture.writeIni({"chrono=yes", "pdf=yes"}, QString(), QStringLiteral("mine"));
    ASSERT_TRUE(window.loadConfiguration(fixture.iniPath()));
    window.Start();
    const QStringList lines = window.statusLines();
    EXPECT_TRUE(lines.filter(QStringLiteral("no la creó este generador")).size() == 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Creando currículo")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(fixture.work() + QStringLiteral("mine/thesis.odt")));
    // "Borrar output" refuses it as well.
    window.cleanUp();
    EXPECT_TRUE(QFileInfo::exists(fixture.work() + QStringLiteral("mine/thesis.odt")));
    EXPECT_TRUE(window.statusLines().last().contains(QStringLiteral("no la creó este generador")));
}
