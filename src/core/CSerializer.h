#pragma once

#include <QString>
#include <memory>

namespace GSafeFile {
class NewFile;
}

// Writes the system's binary format: texts (4-byte little-endian length, then
// one Windows-1252 byte per character), 32-bit whole numbers and single
// floating numbers (4 bytes little-endian each), no header, no tags. The file
// is replaced whole: nothing of an older file stays, and a failed write leaves
// the older file untouched.
class CSerializer {
public:
    CSerializer();
    // Closes the file (as Close).
    ~CSerializer();
    CSerializer(const CSerializer&) = delete;
    CSerializer& operator=(const CSerializer&) = delete;

    void Create(const QString& sFilePath);
    void PutString(const QString& text);
    void putLong(qint32 value);
    void putSingle(float value);
    // Puts the written file in place; False (reported) when the file could not
    // be opened, any write failed, or the file could not be saved.
    bool Close();

private:
    void write(const QByteArray& bytes, const char* procedure);

    std::unique_ptr<GSafeFile::NewFile> m_file;
    bool m_failed = false;
};
