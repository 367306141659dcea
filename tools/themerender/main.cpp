// Runs the themes' print formats over a fixture career log and writes what
// they make, three files per format: the cell markup (".rtfspec"), the
// document (".rtf") with the style sheet named, made as the theme gallery
// makes it, and the PDF our word processor writes of it (".pdf"). Used by hand
// to review the documents. BM_THEME_FORMATS names another folder of formats.
//
//   bm_themerender <fixture name or file> <output folder> [part of a format name] [style sheet]

#include "model/careerdata/CVelmIsisDB.h"
#include "model/careerdata/CareerLogLayout.h"
#include "core/CException.h"
#include "model/documents/CRtfDriver.h"
#include "model/documents/CStyleSheet.h"
#include "model/documents/CStyleSheets.h"
#include "model/documents/GThemeDocs.h"
#include "wordproc/CTextConverter.h"

#include "ThemeFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bm_themerender <fixture> <output folder> [filter] [style sheet]\n");
        return 2;
    }
    const QString fixture = QFileInfo::exists(args[1]) ? args[1] : ThemeFixture::fixturePath(args[1]);
    const QString filter = args.value(3);
    const CStyleSheets sheets;
    const auto sheet = sheets.Item(args.size() > 4 ? args[4] : QStringLiteral("Acero"));
    if (!sheet) {
        std::fprintf(stderr, "no such style sheet\n");
        return 2;
    }
    const QDir out(args[2]);
    QDir().mkpath(out.path());
    QTemporaryDir folder;
    CVelmIsisDB db;
    if (!db.Create(folder.filePath(QStringLiteral("CLog.mst"))))
        return 1;
    ThemeFixture::load(db, fixture);
    ThemeFixture::prepareResume(db);
    ThemeFixture::prepareCover(db);
    int written = 0;
    const QString formats = qEnvironmentVariable("BM_THEME_FORMATS", ThemeFixture::formatsFolder());
    CTextConverter converter;
    for (const QString& file : QDir(formats).entryList({QStringLiteral("*.pft")})) {
        if (!filter.isEmpty() && !file.contains(filter))
            continue;
        const int shelf = file.endsWith(QStringLiteral("_cover.pft")) ? CareerLogShelf::CoverLetter
                                                                       : CareerLogShelf::Working;
        QFile formatFile(QDir(formats).filePath(file));
        if (!formatFile.open(QIODevice::ReadOnly))
            return 1;
        const QString format = QString::fromUtf8(formatFile.readAll());
        const QString markup = ThemeFixture::run(db, format, shelf);
        CRtfDriver driver;
        driver.setErroneousInput(true);
        driver.LoadStyleSheetFromMemmory(sheet->Contents());
        GThemeDocs::parseFormat(db, driver, format, shelf);
        const QString rtf = GThemeDocs::cleanContents(driver);
        const QString stem = out.filePath(QFileInfo(file).completeBaseName());
        converter.setAsRtf(rtf);
        if (!save(stem + QStringLiteral(".rtfspec"), markup.toUtf8())
            || !save(stem + QStringLiteral(".rtf"), rtf.toLatin1())
            || !save(stem + QStringLiteral(".pdf"), converter.AsPDF()))
            return 1;
        for (const auto& error : driver.Errors())
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error.description()));
        ++written;
    }
    std::printf("%d documents written\n", written);
    return 0;
}
