// Runs the themes' print formats over a fixture career log and writes what
// they make, one file per format: the cell markup (".rtfspec"). Used by hand to
// review the documents.
//
//   bm_themerender <fixture name or file> <output folder> [part of a format name]

#include "careerdata/CVelmIsisDB.h"
#include "careerdata/CareerLogLayout.h"

#include "ThemeFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bm_themerender <fixture> <output folder> [filter]\n");
        return 2;
    }
    const QString fixture = QFileInfo::exists(args[1]) ? args[1] : ThemeFixture::fixturePath(args[1]);
    const QString filter = args.value(3);
    QDir().mkpath(args[2]);
    QTemporaryDir folder;
    CVelmIsisDB db;
    if (!db.Create(folder.filePath(QStringLiteral("CLog.mst"))))
        return 1;
    ThemeFixture::load(db, fixture);
    ThemeFixture::prepareResume(db);
    ThemeFixture::prepareCover(db);
    int written = 0;
    for (const QString& file : QDir(ThemeFixture::formatsFolder()).entryList({QStringLiteral("*.pft")})) {
        if (!filter.isEmpty() && !file.contains(filter))
            continue;
        const int shelf = file.endsWith(QStringLiteral("_cover.pft")) ? CareerLogShelf::CoverLetter
                                                                       : CareerLogShelf::Working;
        QFile out(QDir(args[2]).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".rtfspec")));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
        out.write(ThemeFixture::run(db, ThemeFixture::readFormat(file), shelf).toUtf8());
        ++written;
    }
    std::printf("%d documents written\n", written);
    return 0;
}
