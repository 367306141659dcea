#pragma once

#include "core/registry/FileAssociations.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The predefined roots, with the numbers the design's code passes around.
constexpr qint32 HKEY_CLASSES_ROOT = static_cast<qint32>(0x80000000u);
constexpr qint32 HKEY_CURRENT_USER = static_cast<qint32>(0x80000001u);
constexpr qint32 HKEY_LOCAL_MACHINE = static_cast<qint32>(0x80000002u);

// Value types as the design names them; every other number is "some other type".
constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;

// One stored value: texts keep every character (a stored terminating NUL too),
// DWORDs are 32-bit, other types are raw bytes.
struct RegValue {
    quint32 type = REG_NONE;
    QString text;      // REG_NONE and REG_SZ
    qint32 number = 0; // REG_DWORD
    QByteArray bytes;  // any other type

    static RegValue sz(const QString& text);
    static RegValue dword(qint32 number);
    static RegValue other(quint32 type, const QByteArray& bytes);
    bool isText() const { return type == REG_NONE || type == REG_SZ; }
    bool isNumber() const { return type == REG_DWORD; }
    bool operator==(const RegValue&) const = default;
};

// The typed store that stands in for the system registry.
//
// HKEY_CURRENT_USER is ours: key paths are "\"-separated and ignore letter case,
// value names keep it (an empty name is the key's default value); it lives in one
// JSON file under the user's config folder, rewritten atomically after every change
// (once per Batch, below).
// HKEY_CLASSES_ROOT is a read-only view that answers the ".rtf" and ".pdf" open
// commands from the desktop's file associations. HKEY_LOCAL_MACHINE holds nothing.
namespace RegistryStore {

bool keyExists(qint32 root, const QString& keyPath);
// Creates the key and any missing parent; True when it exists afterwards.
bool createKey(qint32 root, const QString& keyPath);
// The value of that exact name, or none (missing key or value).
std::optional<RegValue> value(qint32 root, const QString& keyPath, const QString& name);
// False when the key is missing, the root is read-only or the file cannot be written.
bool setValue(qint32 root, const QString& keyPath, const QString& name, const RegValue& value);
bool removeValue(qint32 root, const QString& keyPath, const QString& name);
bool isWritableRoot(qint32 root);

// A text value as the program's routines read it: cut at the first NUL (texts
// are stored NUL-terminated); none for a missing value or one that is not text.
std::optional<QString> text(qint32 root, const QString& keyPath, const QString& name);
// Stores the text NUL-terminated as a string value; False as setValue.
bool setText(qint32 root, const QString& keyPath, const QString& name, const QString& text);

// The file behind HKEY_CURRENT_USER: <config>/brandelmosquin/registry.json.
QString filePath();

// While one lives, changes of HKEY_CURRENT_USER are kept in memory (read back at
// once) and the file is written once, when the outermost one ends: start-up and
// exit set many values and need not rewrite the file for each. A change made
// meanwhile counts as taken; should the final write fail, the values stay in memory.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
};

// Why the last write of the file failed (the old file is then kept whole); ""
// when it worked.
QString lastFailure();

// A file that could not be read is kept aside as "<file>.bad" (or ".bad-2"...)
// and the settings start from their defaults: where it went (its own path when
// it could not be moved), once, for the person to be told; "" otherwise.
QString takeKeptAside();

} // namespace RegistryStore

// Only for tests: a store file of their own (read afresh on next use; empty for
// the real one), and a stand-in for the desktop's file associations (nullptr
// restores the real lookup).
namespace RegistryStoreTesting {
void useFile(const QString& path);
void setAssociations(std::function<std::optional<FileAssociation>(const QString& extension)> lookup);
} // namespace RegistryStoreTesting
