#pragma once

#include <QString>
#include <memory>

class QFile;

// Reads the values a CSerializer wrote, in the order it wrote them. A failed
// read (no file, past the end, a length the file cannot hold) is reported and
// gives "" or 0.
class CDeserializer {
public:
    CDeserializer();
    ~CDeserializer();
    CDeserializer(const CDeserializer&) = delete;
    CDeserializer& operator=(const CDeserializer&) = delete;

    void Create(const QString& sFilePath);
    QString GetString();
    qint32 getLong();
    float getSingle();

private:
    QByteArray read(qint64 size);

    std::unique_ptr<QFile> m_file;
};
