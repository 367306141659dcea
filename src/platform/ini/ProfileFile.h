#pragma once

#include <QString>
#include <optional>
#include <vector>

// Windows-style profile (ini) files: "[section]" lines, then "key=value" lines.
// Sections and keys ignore letter case and the first match wins; values are read
// without their surrounding blanks. A write changes only the one line it is about:
// every other line, comments and unknown lines included, stays as it was and where
// it was. Files are read as UTF-8 (Windows-1252 when they are not valid UTF-8) and
// rewritten atomically as UTF-8 with the line ends they had.
namespace ProfileFile {

// The key's value, or none when the file, the section or the key is missing.
std::optional<QString> read(const QString& path, const QString& section, const QString& key);
// Writes the value (none removes the key). A missing key is added at the end of its
// section, a missing section at the end of the file. A line break in the value
// becomes a blank, so a value never spills into other lines; every other character,
// a NUL included, is written as it is, as a read keeps it.
// False when the file could not be written (a missing folder, for one).
bool write(const QString& path, const QString& section, const QString& key,
           const std::optional<QString>& value);

struct Change {
    QString section;
    QString key;
    std::optional<QString> value;
};
// The changes in order, as write would make them one by one, in one replacement of
// the file: it holds all of them or, when it cannot be written, none.
bool writeAll(const QString& path, const std::vector<Change>& changes);

} // namespace ProfileFile
