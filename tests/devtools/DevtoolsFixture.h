#pragma once

#include "OwnDataFolder.h"
#include "TempRegistry.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A data folder of its own with the sample users' career logs written in it, and
// a work folder with format files, style sheets and an ini file for the batch generator.
class DevtoolsFixture {
public:
    DevtoolsFixture();

    // Copies the first `count` format files of the kind ("normal_cv", ...) into the formats folder.
    void addFormats(int count, const QString& kind = QStringLiteral("normal_cv"));
    // Copies the first `count` style sheets into the style-sheet folder.
    void addThemes(int count);
    // Writes the ini file with these "output" values (besides dir) and returns its path.
    QString writeIni(const QStringList& outputLines, const QString& mst = QString(),
                     const QString& dir = QStringLiteral("out"));

    QString work() const { return m_work.path() + QLatin1Char('/'); }
    QString output() const { return work() + QStringLiteral("out/"); }
    QString iniPath() const { return work() + QStringLiteral("run.ini"); }
    // The master file of a sample user's career log, with ".mst".
    QString demoMst(const QString& folder) const;

private:
    TempRegistry m_registry;
    OwnDataFolder m_data;
    QTemporaryDir m_work;
};

// The files of a folder, sorted by name.
QStringList filesIn(const QString& folder);
// The text of a PDF file through pdftotext.
QString pdfText(const QString& path);
