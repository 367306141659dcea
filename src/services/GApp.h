#pragma once

#include <QString>
#include <QStringList>

// The application globals: folders and files, version facts, debug files.
namespace GApp {

// The data folder: the user's application-data folder + the product title without
// accents + "/". Ends in a separator.
QString DataFolder();
// The career-log master file in the data folder.
QString CareerLogPath();

int versionMajor();
int versionMinor();
int versionRevision();
// The program file's name without extension.
QString exeBaseName();

// The files that go with an error report: each given path that exists. The
// career log is never copied into a report.
QStringList copyDebugFiles(const QStringList& paths);

} // namespace GApp
