#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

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

// Registry routines by path, without an object.
// One value: its text of exactly the stored length, its number, or -1 when the key
// or value is missing or of another type; Empty when the lookup itself failed.
QVariant regGetKeyEx(qint32 root, const QString& keyPath, const QString& valueName);
// A value under the settings key; the default when missing (a stored -1 counts as missing).
QVariant regGetValue(const QString& valueName, const QVariant& defaultValue);
// Writes under the settings key: a non-empty text as a text value of exactly that
// text, else the number as a DWORD. 0 on success, 2 when the settings key cannot be
// opened, -1 otherwise. Reports nothing.
qint32 regSetValue(const QString& valueName, const QString& text, qint32 number);

// The settings key under HKEY_CURRENT_USER: "software\<company>\<product>\Conf".
QString RegistryRootKey();
// Whether the program's own key (the settings key's parent) exists.
bool KeyExists();
// Creates the company, product and "Conf" keys below "Software".
bool createKey();

} // namespace GApp
