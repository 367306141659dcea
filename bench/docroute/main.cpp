// A career log to a résumé and its cover letter as one whole process, for timing
// beside other document programs (bench/docroute.sh runs it with hyperfine).
// The career log is read from a fixture file into a new ISIS database, both
// shelves are prepared as the theme gallery prepares them, both print formats
// run and the style sheet applied. RTF needs no window system, so that route
// runs on a core application; the PDF lays out pages with fonts and so needs
// the widget application (offscreen unless a platform is named).
//
// Process start is most of a route's time, and it grows with every shared
// library loaded. So the RTF route is its own program (bm_docroute_rtf),
// linked against the model alone: no widgets, printing, mail or spelling
// libraries are loaded for it. bm_docroute does both routes.
//
//   bm_docroute rtf|pdf <fixture name or file> <output folder> [theme] [style sheet]
//   bm_docroute_rtf rtf <fixture name or file> <output folder> [theme] [style sheet]
#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "model/careerdata/GPersonalInfo.h"
#include "core/GRtfSpec.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#ifdef BM_DOCROUTE_PDF
#include "wordproc/CTextConverter.h"
#include <QApplication>
#endif

#include "ThemeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int run(const QStringList& args, bool pdf)
{
    const QString fixture = QFileInfo::exists(args[2]) ? args[2] : ThemeFixture::fixturePath(args[2]);
    const QString theme = args.value(4, QStringLiteral("Centrado expandido con perfil encajonado"));
    const auto sheet = CStyleSheets().Item(args.value(5, QStringLiteral("Acero")));
    if (!sheet) {
        std::fprintf(stderr, "no such style sheet\n");
        return 2;
    }
    const QString resumeFormat = ThemeFixture::readFormat(theme + QStringLiteral("_normal_cv.pft"));
    const QString coverFormat = ThemeFixture::readFormat(theme + QStringLiteral("_cover.pft"));
    if (resumeFormat.isEmpty() || coverFormat.isEmpty()) {
        std::fprintf(stderr, "no such theme\n");
        return 2;
    }
    const QDir out(args[3]);
    QDir().mkpath(out.path());
    QTemporaryDir folder;
    CVelmIsisDB db;
    if (!db.Create(folder.filePath(QStringLiteral("CLog.mst"))))
        return 1;
    ThemeFixture::load(db, fixture);
    ThemeFixture::prepareResume(db);
    ThemeFixture::prepareCover(db);
    CRtfDriver driver;
    driver.setErroneousInput(true);
    driver.LoadStyleSheetFromMemmory(sheet->Contents());
#ifdef BM_DOCROUTE_PDF
    std::unique_ptr<CTextConverter> converter;
    if (pdf)
        converter = std::make_unique<CTextConverter>();
#endif
    const std::pair<QString, std::pair<const QString*, int>> documents[] = {
        {QStringLiteral("resume"), {&resumeFormat, CareerLogShelf::Working}},
        {QStringLiteral("cover"), {&coverFormat, CareerLogShelf::CoverLetter}}};
    for (const auto& [name, job] : documents) {
        driver.ParseFromMemmory(ThemeFixture::run(db, *job.first, job.second));
        const QString rtf =
            GPersonalInfo::removeDoublePunctuation(GRtfSpec::decodeEvilChars(driver.Contents()));
        bool written = false;
#ifdef BM_DOCROUTE_PDF
        if (pdf) {
            converter->setAsRtf(rtf);
            written = save(out.filePath(name + QStringLiteral(".pdf")), converter->AsPDF());
        }
#endif
        if (!pdf)
            written = save(out.filePath(name + QStringLiteral(".rtf")), rtf.toLatin1());
        if (!written)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool pdf = argc > 1 && std::strcmp(argv[1], "pdf") == 0;
#ifdef BM_DOCROUTE_PDF
    const char* const usage = "usage: bm_docroute rtf|pdf <fixture> <output folder> [theme] [style sheet]\n";
#else
    const char* const usage = "usage: bm_docroute_rtf rtf <fixture> <output folder> [theme] [style sheet]\n";
    if (pdf) {
        std::fprintf(stderr, "this program makes RTF only (bm_docroute makes PDF)\n");
        return 2;
    }
#endif
    if (argc < 4 || (!pdf && std::strcmp(argv[1], "rtf") != 0)) {
        std::fprintf(stderr, "%s", usage);
        return 2;
    }
    if (!pdf) {
        QCoreApplication app(argc, argv);
        return run(app.arguments(), false);
    }
#ifdef BM_DOCROUTE_PDF
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run(app.arguments(), true);
#else
    return 2;
#endif
}
