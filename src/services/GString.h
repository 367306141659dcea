#pragma once

#include <QByteArray>
#include <QString>

// The program's texts and custom resources.
//
// The string table is every file of resources/strings/ (read in name order; the
// first entry of an id wins): one entry per line, "<id><TAB><text>", with the
// escapes \r, \n, \t and \\ in the text; lines starting with "#" are comments. Custom resources are files
// resources/<TYPE>/<id>.<any extension>, reached by type and id.
namespace GString {

// The string-table entry, trimmed; a missing id is reported and gives "".
QString rcString(int id);
// Whether the string table has the id (no report).
bool hasString(int id);
// A custom resource read as UTF-8 text; a missing one is reported and gives "".
QString rcFile(int id, const QString& type);
// A custom resource byte for byte; a missing one is reported and gives an empty array.
QByteArray rcBytes(int id, const QString& type);
// The Qt resource path of a custom resource, or "" when there is none.
QString resourcePath(int id, const QString& type);

} // namespace GString
